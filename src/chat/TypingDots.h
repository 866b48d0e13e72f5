#pragma once
// The three dots of the typing indicator, bouncing one after the other while it shows. The
// bounce is drawn from the frame time, not a tween: it never ends, so nothing waits for it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"

class TypingDots : public Engine::Component {
    ENGINE_TYPE("TypingDots")
public:
    static constexpr float kHeight = 14;
    static constexpr float kPeriod = 0.9f;

    std::vector<Engine::Ref<UI::RectTransform>> dots;
    float restY = 0;

protected:
    void OnEnable() override { elapsed_ = 0; }
    void Update() override;

private:
    float elapsed_ = 0;
};
