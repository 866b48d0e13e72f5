#pragma once
// The geometry of path tweens: the points joined by straight runs or a Catmull-Rom curve,
// walked at an even speed, so a path's time is spread by distance rather than by point.

#include "platform/tween/TweenCore.h"

namespace Tween::detail {

// Measures the path from its start (the first point, already set) through its points. The buffers
// were sized when the tween was made, so this allocates nothing.
void MeasurePath(TweenCore& t);
// The point at a share of the path's length (clamped to [0, 1]).
Engine::Vector3 PathPoint(const TweenCore& t, float share);
// Samples of the length table for each run between two points.
int PathSamplesPerRun(PathType type);

}  // namespace Tween::detail
