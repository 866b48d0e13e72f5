#pragma once
// A runtime on the manual clock with the log captured, and UI objects to tween.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/tween/Tween.h"

namespace TweenTest {

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        Engine::Log::SetStderrEnabled(false);
        Engine::Time::SetTimeScale(1);
        Engine::Random::InitState(7);
    }
    ~TweenFixture() override {
        Engine::Time::SetTimeScale(1);
        Engine::Log::SetStderrEnabled(true);
    }

    void Frame(double dt) {
        clock.Advance(dt);
        runtime.Tick();
    }
    void Frames(int count, double dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    // A UI object with a rect transform under parent (a root when null).
    UI::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent = nullptr) {
        return Engine::GameObject::Create(name, parent)->AddComponent<UI::RectTransform>();
    }
    UI::CanvasGroup* MakeGroup(const std::string& name, float alpha) {
        auto* group = MakeRect(name)->gameObject()->AddComponent<UI::CanvasGroup>();
        group->SetAlpha(alpha);
        return group;
    }

    std::vector<std::string> journal;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::ScopedLogCapture log;
};

}  // namespace TweenTest
