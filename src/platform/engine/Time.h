#pragma once
// Game time (scaled by timeScale), unscaled time, real time since start, frame deltas and the
// frame count of the running frame loop. The frame loop advances it once per frame.

namespace Engine {

class Time {
public:
    // Waits and delayed calls that are due within this many seconds count as due: frame deltas
    // summed in floating point, and delays given as float, land a hair off round figures.
    static constexpr double kDueTolerance = 1e-6;

    static float time() { return static_cast<float>(s_.time); }
    static double timeAsDouble() { return s_.time; }
    static float deltaTime() { return static_cast<float>(s_.deltaTime); }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s_.unscaledDeltaTime); }
    static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
    static double realtimeSinceStartupAsDouble() { return s_.realtime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static long long frameCount() { return s_.frameCount; }
    // The longest frame delta passed on to game code; longer frames are cut to it.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }

    // Called by the frame loop.
    static void BeginFrame(double realNow);
    static void Reset(double realNow);

private:
    struct State {
        double time = 0, deltaTime = 0;
        double unscaledTime = 0, unscaledDeltaTime = 0;
        double realtime = 0, realOrigin = 0, lastReal = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        long long frameCount = 0;
    };
    static State s_;
};

}  // namespace Engine
