#include "chat/TypingDots.h"

#include <cmath>

#include "platform/engine/Time.h"

void TypingDots::Update() {
    elapsed_ += Engine::Time::unscaledDeltaTime();
    constexpr float kPi = 3.14159265f;
    for (size_t i = 0; i < dots.size(); ++i) {
        UI::RectTransform* dot = dots[i].Get();
        if (!dot) continue;
        // Each dot rises in its own third of the period and rests for the rest of it.
        float phase = std::fmod(elapsed_ / kPeriod - static_cast<float>(i) / 3.0f + 1.0f, 1.0f);
        float lift = phase < 0.4f ? std::sin(phase / 0.4f * kPi) * kHeight : 0.0f;
        Engine::Vector2 at = dot->anchoredPosition();
        dot->SetAnchoredPosition({at.x, restY + lift});
    }
}
