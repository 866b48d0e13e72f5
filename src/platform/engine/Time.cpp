/*
 * Turns the clock readings handed in by the frame loop into frame deltas and running totals, all
 * held in one static state.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace Engine {

Time::State Time::s_{};

void Time::Reset(double realNow) {
    // The scale outlives a reset; every other field returns to its default.
    float scale = s_.timeScale;
    s_ = State{};
    s_.timeScale = scale;
    s_.realOrigin = realNow;
    s_.lastReal = realNow;
}

void Time::BeginFrame(double realNow) {
    double elapsed = std::max(0.0, realNow - s_.lastReal);
    s_.lastReal = realNow;
    s_.realtime = realNow - s_.realOrigin;
    // With the default limit, a 0.5 s frame at scale 2 adds about 0.333 to unscaledTime and 0.667
    // to time, while realtime gains the full 0.5.
    s_.unscaledDeltaTime = std::min<double>(elapsed, s_.maximumDeltaTime);
    s_.unscaledTime += s_.unscaledDeltaTime;
    s_.deltaTime = s_.unscaledDeltaTime * s_.timeScale;
    s_.time += s_.deltaTime;
    ++s_.frameCount;
}

}  // namespace Engine
