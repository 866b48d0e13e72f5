/*
 * Stores a vibration as start, end and strength and answers every question from the clock, so
 * nothing needs a call per frame.
 */
#include "platform/backend/desktop/system/DesktopVibrator.h"

#include <algorithm>
#include <cmath>

namespace Engine::System {

namespace {
constexpr int kDefaultStrength = 128;
constexpr float kMaxOffsetPixels = 6.0f;
constexpr double kShakeHz = 30.0;
}  // namespace

void DesktopVibrator::Vibrate(long milliseconds, int amplitude) {
    if (milliseconds <= 0) {
        Cancel();
        return;
    }
    startsAt_ = clock_.Now();
    // The clock counts in seconds: 250 ms ends 0.25 later. A new call replaces the running
    // vibration.
    endsAt_ = startsAt_ + milliseconds / 1000.0;
    amplitude_ = amplitude == kDefaultAmplitude ? kDefaultStrength : std::clamp(amplitude, 1, 255);
}

void DesktopVibrator::Cancel() {
    endsAt_ = 0;
    amplitude_ = 0;
}

bool DesktopVibrator::IsVibrating() const { return amplitude_ > 0 && clock_.Now() < endsAt_; }

int DesktopVibrator::Amplitude() const { return IsVibrating() ? amplitude_ : 0; }

Vector2 DesktopVibrator::FrameOffset() const {
    if (!IsVibrating()) return {0, 0};
    double phase = (clock_.Now() - startsAt_) * kShakeHz * 2.0 * M_PI;
    // Even the weakest shake stays visible: amplitude 1 reaches about 1.5 pixels, 128 about 3.8
    // and 255 the full 6.
    float reach = kMaxOffsetPixels * (0.25f + 0.75f * amplitude_ / 255.0f);
    return {reach * static_cast<float>(std::sin(phase)), reach * 0.5f * static_cast<float>(std::cos(phase * 1.3))};
}

}  // namespace Engine::System
