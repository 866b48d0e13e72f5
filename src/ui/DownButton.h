#pragma once
// Drags an object with the finger: the target follows the point under the pointer.
//
// The UI is drawn straight onto the canvas, so "the point under the pointer" is the pointer's
// canvas position; there is no separate camera to project through.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/RectTransform.h"

class DownButton : public Engine::Component, public UI::IDragHandler {
    ENGINE_TYPE("DownButton")
public:
    void OnDrag(UI::PointerEventData& eventData) override;

    void SetTarget(UI::RectTransform* rt) { target = rt; }

private:
    Engine::Ref<UI::RectTransform> target;
};
