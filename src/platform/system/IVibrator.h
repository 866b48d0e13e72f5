#pragma once
// The device vibrator. A new vibration replaces the running one.

namespace Engine::System {

class IVibrator {
public:
    // The device's own strength; otherwise 1 (weakest) to 255 (strongest).
    static constexpr int kDefaultAmplitude = -1;

    virtual ~IVibrator() = default;
    virtual void Vibrate(long milliseconds, int amplitude = kDefaultAmplitude) = 0;
    virtual void Cancel() = 0;
};

}  // namespace Engine::System
