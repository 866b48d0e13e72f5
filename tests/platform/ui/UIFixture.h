/*
 * Gives each UI test a fresh scene in which time moves only through Frame, which advances the
 * clock and then ticks the runtime. The constructor already runs one frame, so a test starts with
 * a canvas that has been ticked once.
 */
#pragma once
// A runtime on the manual clock with a canvas, an event system and the real font.

#include <gtest/gtest.h>

#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        Engine::Log::SetStderrEnabled(false);
        UI::Screen::SetSize(1080, 1920);
        // The queue is reached through static calls, so input left by an earlier test is dropped.
        UI::InputQueue::Clear();
        Backend::InstallSdlTtfFonts();
        canvas = UI::Factory::CreateCanvas("Canvas");
        UI::Factory::CreateEventSystem();
        root = canvas->gameObject();
        Frame();
    }
    ~UIFixture() override { Engine::Log::SetStderrEnabled(true); }

    void Frame(double dt = 1.0 / 60.0) {
        clock.Advance(dt);
        runtime.Tick();
    }
    // Press and release get a frame each, so they are handled in separate ticks.
    void TapCanvas(Engine::Vector2 p) {
        UI::InputQueue::PointerDownCanvas(p);
        Frame();
        UI::InputQueue::PointerUpCanvas(p);
        Frame();
    }

    Engine::ManualClock clock;
    // Must stay below clock, which it is constructed from.
    Engine::Runtime runtime{clock};
    UI::Canvas* canvas = nullptr;
    Engine::GameObject* root = nullptr;
};
