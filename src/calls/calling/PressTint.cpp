/*
 * Swaps the target's colour on press and release, if there is one.
 */
#include "calls/calling/PressTint.h"

void PressTint::OnPointerDown(UI::PointerEventData&) {
    if (target) target->SetColor(pressed);
}

void PressTint::OnPointerUp(UI::PointerEventData&) {
    if (target) target->SetColor(released);
}
