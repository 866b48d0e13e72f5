/*
 * Shows queued messages one at a time on a card, with Update counting down the time of the current
 * one. Enqueue starts a message at once when the card is idle, and ShowNext either moves on to the
 * next message or hides the card when none is left.
 */
#include "platform/backend/desktop/overlays/ToastView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

namespace Engine::System {

ToastView* ToastView::Create(GameObject* overlayRoot, float seconds) {
    // The view stays active on a holder; only the visible card comes and goes.
    GameObject* holder = UI::Factory::CreateUIObject("ToastHolder", overlayRoot);
    UI::Factory::Stretch(holder);
    auto* group = holder->AddComponent<UI::CanvasGroup>();
    // The holder covers the whole screen, so without this the toast could catch taps meant for the
    // app.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* view = holder->AddComponent<ToastView>();
    view->seconds_ = seconds;

    UI::Image* card = UI::Factory::CreateImage("Toast", holder);
    UI::Factory::Place(card->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 260}, {900, 130});
    card->SetColor(Color(0.2f, 0.2f, 0.2f, 0.9f));
    UI::Text* label = UI::Factory::CreateText("Text", card->gameObject(), "", 40);
    UI::Factory::Stretch(label->gameObject());
    label->SetAlignment(UI::TextAnchor::MiddleCenter);
    label->SetColor(Color::white());
    card->gameObject()->SetActive(false);
    view->card_ = card->gameObject();
    view->label_ = label;
    return view;
}

void ToastView::Enqueue(std::string message) {
    queue_.push_back(std::move(message));
    // While a message is showing, the new one waits for Update to reach it.
    if (!showing_) ShowNext();
}

void ToastView::ShowNext() {
    GameObject* card = card_.Get();
    if (queue_.empty()) {
        current_.clear();
        // Clearing this lets the next Enqueue show its message at once.
        showing_ = false;
        if (card) card->SetActive(false);
        return;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // Each message gets the full time. If the last one overran by 0.03 seconds, that is not taken
    // from this one.
    left_ = seconds_;
    showing_ = true;
    if (UI::Text* label = label_.Get()) label->SetText(current_);
    if (card) card->SetActive(true);
}

void ToastView::Update() {
    if (!showing_) return;
    // Unscaled time keeps the toast running out while the game's time scale is zero.
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) ShowNext();
}

}  // namespace Engine::System
