#pragma once
// A local clock that starts at a date and time it is given and then moves on with a frame
// clock: a run told to begin on "2026-12-10 11:58" (--clock) reaches noon two minutes of its
// own time later, and a fast-forwarded run gets there in a moment.

#include <cmath>

#include "platform/engine/Clock.h"
#include "platform/system/ILocalClock.h"

namespace Engine::System {

class RunningLocalClock : public ILocalClock {
public:
    // clock must outlive this object.
    RunningLocalClock(LocalDateTime start, const IClock& clock) : start_(start), clock_(clock), origin_(clock.Now()) {}

    LocalDateTime Now() const override {
        return start_.AddMilliseconds(static_cast<int64_t>(std::llround((clock_.Now() - origin_) * 1000.0)));
    }

private:
    LocalDateTime start_;
    const IClock& clock_;
    double origin_;
};

}  // namespace Engine::System
