#pragma once
// A control that runs onClick when tapped while interactable. A tap on a button that is not
// interactable is taken by the button and goes nowhere else.

#include "platform/gui/Selectable.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE("Button")
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace UI
