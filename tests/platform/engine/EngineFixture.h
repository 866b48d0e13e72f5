#pragma once
// A frame loop on the manual clock, with the log captured, for engine tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace EngineTest {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { Engine::Log::SetStderrEnabled(false); }
    ~EngineFixture() override { Engine::Log::SetStderrEnabled(true); }

    // Advances the clock by dt and runs one frame.
    void Frame(double dt = 1.0 / 60.0) {
        clock.Advance(dt);
        runtime.Tick();
    }
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    // Declared before the runtime: components still write to it while the runtime tears down.
    std::vector<std::string> journal;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::ScopedLogCapture log;
};

// Records every hook it gets, as "name:Hook", into a shared journal.
class Recorder : public Engine::Component {
    ENGINE_TYPE("Test.Recorder")
public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    std::string tag;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { journal_->push_back((tag.empty() ? gameObject()->name() : tag) + ":" + hook); }
    std::vector<std::string>* journal_;
};

}  // namespace EngineTest
