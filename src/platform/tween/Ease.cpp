/*
 * Computes eased progress as a pure function of the curve and t, with no state kept between calls.
 * Evaluate settles both ends first, so the formulas only see values strictly between 0 and 1, and
 * the bounce curve has its own helper.
 */
#include "platform/tween/Ease.h"

namespace Tween {
namespace {

// How far the back curves pull past their ends (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the last, meeting the line y = 1 at their ends.
    constexpr float n = 7.5625f;
    // n is d squared, which makes the arcs meet at 1. The second arc is centred on 1.5 / d and
    // starts 0.5 / d before it: 7.5625 * (0.5 / 2.75)^2 = 0.25, plus 0.75 gives 1.
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Returns the ends exactly, free of rounding, so a finished tween lands on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // Maps the second half to -1..0: t = 0.75 gives u = -0.5 and a result of 0.9375.
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InBack:
            // Negative until t is about 0.63; t = 0.5 gives about -0.088.
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        case Ease::OutBack: {
            float u = t - 1;
            // The mirror image of InBack: t = 0.5 gives about 1.088.
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
    }
    // Reached only by a value outside the enumerators, which then runs linearly.
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
    }
    return "Unknown";
}

}  // namespace Tween
