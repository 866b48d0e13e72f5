#pragma once
// The desktop has no vibrator: a vibration shakes the phone frame that the shell draws around
// the app, for as long as it lasts and as hard as its amplitude says. Time is real time.

#include "platform/engine/Clock.h"
#include "platform/engine/Vector.h"
#include "platform/system/IVibrator.h"

namespace Engine::System {

class DesktopVibrator : public IVibrator {
public:
    explicit DesktopVibrator(const IClock& clock) : clock_(clock) {}

    void Vibrate(long milliseconds, int amplitude = kDefaultAmplitude) override;
    void Cancel() override;

    bool IsVibrating() const;
    // 1 to 255 while vibrating (the default strength counts as 128), else 0.
    int Amplitude() const;
    // Where the shell draws the frame, in window pixels from its rest position.
    Vector2 FrameOffset() const;

private:
    const IClock& clock_;
    double startsAt_ = 0;
    double endsAt_ = 0;
    int amplitude_ = 0;
};

}  // namespace Engine::System
