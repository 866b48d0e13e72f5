#pragma once
// A small world for core tests: a runtime on a manual clock, a log capture, and every singleton
// slot and registered asset emptied so each test starts as a fresh run.

#include <functional>
#include <string>

#include "core/framework/Resources.h"
#include "core/framework/SingletonSlots.h"
#include "platform/engine/Engine.h"

class CoreTestScene {
public:
    CoreTestScene() {
        Engine::Log::SetStderrEnabled(false);
        SingletonSlots::ResetAll();
    }
    ~CoreTestScene() { Resources::Clear(); }

    void AddScene(std::string name, Engine::Runtime::SceneBuilder builder) {
        runtime.AddSceneToBuild(std::move(name), std::move(builder));
    }
    // Loads a scene and runs the frame that shows it.
    void Load(const std::string& name) {
        runtime.LoadScene(name);
        Frame();
    }
    void Frame(double seconds = 1.0 / 60.0) {
        clock.Advance(seconds);
        runtime.Tick();
    }

    Engine::ScopedLogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
};
