#pragma once
// The shared clock of a recording: nanoseconds since it was made, read from the frame loop's
// clock, so that the camera and audio inputs stamp their data on one time line.

#include "platform/engine/Clock.h"

namespace Engine::Media {

class RealtimeClock {
public:
    // On the running frame loop's clock.
    RealtimeClock();
    explicit RealtimeClock(const IClock& clock);

    long long timestamp() const;

private:
    const IClock* clock_;
    double origin_;
};

}  // namespace Engine::Media
