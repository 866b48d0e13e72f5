#pragma once
// Lifts a page's content while the touch keyboard shows, so the field and its counter stay in
// sight, and brings it back when the keyboard goes. Each change of the keyboard starts one move.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/RectTransform.h"

class FlexibleLayout : public Engine::Component {
    ENGINE_TYPE("FlexibleLayout")
public:
    static constexpr float kLiftedY = 1200;
    static constexpr float kMoveTime = 0.1f;

    bool keyboardShow = false;
    Engine::Ref<UI::RectTransform> targetRectTransform;
    Engine::Vector2 originalPosition;

protected:
    void Start() override;
    void Update() override;
};
