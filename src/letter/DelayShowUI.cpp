/*
 * Reacts to two events: ZoomLetter clears the page around the letter, and FadeInUI brings it back
 * after delayTime. Ordinary elements change their alpha, while the next button travels between its
 * starting place and a spot under the letter.
 */
#include "letter/DelayShowUI.h"

#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tween.h"

namespace {
constexpr Engine::Vector2 kNextUnderLetter{0, 240};
}

void DelayShowUI::Start() {
    // The button's place is recorded before any zoom can move it, as OnFadeIn returns it there.
    // Other elements begin hidden.
    if (isNextButton) originalNextButton = UI::RectTransform::Of(gameObject())->anchoredPosition();
    else FadeTo(0, 0.01f);
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::ZoomLetter, EventCallback([this](const std::any&) { OnZoom(); }).BoundTo(this));
    bus->RegisterListener(EventID::FadeInUI, EventCallback([this](const std::any&) { OnFadeIn(); }).BoundTo(this));
}

void DelayShowUI::FadeTo(float alpha, float duration) {
    if (!canvasGroup) return;
    // A fade still running would pull the alpha towards its old target, so it is ended first.
    Tween::Kill(canvasGroup);
    // A hidden element takes no taps, so nothing is picked on a list nobody sees.
    canvasGroup->SetBlocksRaycasts(alpha > 0);
    // Input follows the target alpha, not the current one: it goes off as a fade out begins and on
    // as a fade in begins.
    canvasGroup->SetInteractable(alpha > 0);
    Tween::Fade(canvasGroup, alpha, duration).SetUpdate(true);
}

void DelayShowUI::OnZoom() {
    if (isNextButton) {
        Engine::Ref<UI::RectTransform> rect(UI::RectTransform::Of(gameObject()));
        Tween::AnchorPos(rect, kNextUnderLetter, 1).SetUpdate(true);
    } else {
        FadeTo(0, 1);
    }
}

void DelayShowUI::OnFadeIn() {
    Tween::DelayedCall(
        delayTime,
        [this] {
            // This runs for the next button too, and does nothing when it has no canvas group.
            FadeTo(1, 1);
            if (isNextButton) {
                Engine::Ref<UI::RectTransform> rect(UI::RectTransform::Of(gameObject()));
                Tween::AnchorPos(rect, originalNextButton, 1).SetUpdate(true);
            }
        },
        true)
        .SetLink(this);
}
