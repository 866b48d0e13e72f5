/*
 * Passes a click on to onClick's listeners only while the button is active, enabled and
 * interactable.
 */
#include "platform/gui/Button.h"

namespace UI {

void Button::OnPointerClick(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace UI
