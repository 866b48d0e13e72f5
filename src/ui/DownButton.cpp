/*
 * Puts the target at the pointer itself, keeping no grab offset.
 */
#include "ui/DownButton.h"

void DownButton::OnDrag(UI::PointerEventData& eventData) { target->SetPosition(eventData.canvasPosition); }
