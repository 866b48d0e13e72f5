#pragma once
// Drives the frame loop's clock. On the desktop the steady clock runs on its own and frames are
// paced at the target rate; headless runs use a manual clock that moves one fixed step per
// frame, either paced to real time or, in fast-forward, as fast as frames compute.

#include <memory>

#include "platform/engine/Clock.h"

namespace Shell {

class FrameClock {
public:
    enum class Mode { Steady, ManualRealTime, ManualFastForward };

    explicit FrameClock(Mode mode, double step = 1.0 / 60.0);

    Engine::IClock& clock() { return *clock_; }
    Mode mode() const { return mode_; }
    double step() const { return step_; }

    // Called before each frame: moves the manual clock a step and, unless fast-forwarding,
    // waits until the frame is due in real time.
    void BeginFrame();
    // Seconds of frame time as the runtime sees it.
    double Now() const { return clock_->Now(); }

private:
    Mode mode_;
    double step_;
    std::unique_ptr<Engine::IClock> clock_;
    Engine::ManualClock* manual_ = nullptr;
    Engine::SteadyClock pace_;
    double nextDue_ = 0;
};

}  // namespace Shell
