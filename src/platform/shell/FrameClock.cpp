#include "platform/shell/FrameClock.h"

#include <thread>

namespace Shell {

FrameClock::FrameClock(Mode mode, double step) : mode_(mode), step_(step) {
    if (mode == Mode::Steady) {
        clock_ = std::make_unique<Engine::SteadyClock>();
    } else {
        auto manual = std::make_unique<Engine::ManualClock>();
        manual_ = manual.get();
        clock_ = std::move(manual);
    }
}

void FrameClock::BeginFrame() {
    if (mode_ == Mode::ManualFastForward) {
        manual_->Advance(step_);
        return;
    }
    // Pace to the frame rate; after a stall, do not try to catch up with a burst of frames.
    double now = pace_.Now();
    if (nextDue_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextDue_ - now));
    now = pace_.Now();
    nextDue_ = (nextDue_ + step_ < now) ? now + step_ : nextDue_ + step_;
    if (manual_) manual_->Advance(step_);
}

}  // namespace Shell
