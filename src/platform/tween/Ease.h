#pragma once
// The easing curves of the tweening library: each maps the linear progress of a tween (0 at
// its start, 1 at its end) to the eased progress. Every curve starts at 0 and ends at 1; the
// back curves overshoot in between.

namespace Tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBounce,
    InBack,
    OutBack,
};

// Eased progress for t in [0, 1]; t outside is clamped.
float Evaluate(Ease ease, float t);

// The name used in logs and test names ("OutQuad").
const char* EaseName(Ease ease);

}  // namespace Tween
