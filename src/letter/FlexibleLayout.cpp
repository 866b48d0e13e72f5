/*
 * Polls the touch keyboard each frame and slides its element up when the keyboard appears and back
 * when it goes. Only a change of visibility starts a move; with no keyboard service the keyboard
 * counts as hidden.
 */
#include "letter/FlexibleLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/system/ITouchKeyboard.h"
#include "platform/tween/Tween.h"

void FlexibleLayout::Start() {
    keyboardShow = true;
    targetRectTransform = UI::RectTransform::Of(gameObject());
    // This is the resting place the element returns to, so it must be read before the first lift.
    originalPosition = targetRectTransform->anchoredPosition();
    // The first frame compares against a hidden keyboard, so a keyboard already up lifts it.
    keyboardShow = false;
}

void FlexibleLayout::Update() {
    auto* keyboard = Engine::Service<Engine::System::ITouchKeyboard>::TryGet();
    const bool visible = keyboard && keyboard->IsVisible();
    if (visible == keyboardShow || !targetRectTransform) return;
    keyboardShow = visible;
    const float y = targetRectTransform->anchoredPosition().y;
    // A keyboard toggled in mid-move leaves a tween running the other way; it ends here, and the
    // new one starts from the height reached.
    Tween::Kill(targetRectTransform);
    // An element already at or above kLiftedY stays put, so the keyboard never pulls it down.
    if (visible && y < kLiftedY) Tween::AnchorPosY(targetRectTransform, kLiftedY, kMoveTime).SetUpdate(true);
    else if (!visible && y > originalPosition.y)
        Tween::AnchorPosY(targetRectTransform, originalPosition.y, kMoveTime).SetUpdate(true);
}
