/*
 * Forwards a pointer-down event to onPointerDown, or drops it when none is set.
 */
#include "calls/incoming/PointerDownTrigger.h"

void PointerDownTrigger::OnPointerDown(UI::PointerEventData&) {
    if (onPointerDown) onPointerDown();
}
