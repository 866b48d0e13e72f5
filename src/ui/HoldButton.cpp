/*
 * Going down invokes onHold, coming up after that invokes onRelease, and a click counts once;
 * interactable gates all three handlers.
 */
#include "ui/HoldButton.h"

void HoldButton::OnPointerDown(UI::PointerEventData&) {
    if (!interactable) return;
    pointerDown = true;
    InvokeOnHold();
}

void HoldButton::OnPointerUp(UI::PointerEventData&) {
    if (!interactable || !pointerDown) return;
    pointerDown = false;
    InvokeOnRelease();
}

void HoldButton::OnPointerClick(UI::PointerEventData&) {
    if (!interactable || invoked) return;
    invoked = true;
    InvokeOnClick();
}
