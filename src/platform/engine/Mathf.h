/*
 * Float helpers for angles, clamping, interpolation, rounding and wrapping; the wrapping ones
 * build on each other.
 */
#pragma once
// Scalar helpers the app code uses everywhere.

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. The range may run downwards: from 10 to 0, the
// value 4 gives 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 near 1000, and does not fall
    // below 1e-6, so values near zero still compare equal.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Truncation toward zero, as casting a float to an int does.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Rounds halves to the even neighbour.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
// Floor makes negatives wrap upwards: Repeat(-1, 3) is 2.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // Folds the second half back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

}  // namespace Engine::Mathf
