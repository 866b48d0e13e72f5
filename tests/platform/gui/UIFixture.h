/*
 * Base fixture for interface tests: the constructor builds a canvas and an event system on a
 * manual clock and runs one frame, so a test body starts with a scene that has already ticked.
 * Time moves only through Frame, and pointer events wait in a shared queue between ticks.
 */
#pragma once
// A runtime on the manual clock with a canvas, an event system and the real font.

#include <gtest/gtest.h>

#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIFactory.h"

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        Engine::Log::SetStderrEnabled(false);
        UI::Screen::SetSize(1080, 1920);
        // The queue is static and outlives a fixture, so events left by an earlier test would
        // otherwise carry over.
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
    // Press and release go in before separate ticks, so one tap takes two frames.
    void TapCanvas(Engine::Vector2 p) {
        UI::InputQueue::PointerDownCanvas(p);
        Frame();
        UI::InputQueue::PointerUpCanvas(p);
        Frame();
    }

    // Declared before runtime, which is constructed from it and destroyed first.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    UI::Canvas* canvas = nullptr;
    Engine::GameObject* root = nullptr;
};
