#pragma once
// Tints an image while the finger holds the object down: the press feedback of the hang-up
// button's icon.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/Image.h"

class PressTint : public Engine::Component, public UI::IPointerDownHandler, public UI::IPointerUpHandler {
    ENGINE_TYPE("PressTint")
public:
    Engine::Ref<UI::Image> target;
    Engine::Color pressed = Engine::Color::white();
    Engine::Color released = Engine::Color::white();

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
};
