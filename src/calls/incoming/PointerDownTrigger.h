#pragma once
// Runs an action the moment a finger goes down on the object (not on release, as a click
// does): a swiped answer icon starts its drag this way.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/gui/EventData.h"

class PointerDownTrigger : public Engine::Component, public UI::IPointerDownHandler {
    ENGINE_TYPE("PointerDownTrigger")
public:
    std::function<void()> onPointerDown;

    void OnPointerDown(UI::PointerEventData& eventData) override;
};
