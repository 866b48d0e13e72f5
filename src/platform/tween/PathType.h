#pragma once
// How a path tween joins the points it passes through.

namespace Tween {

enum class PathType {
    Linear,      // straight runs from point to point
    CatmullRom,  // a smooth curve through every point
};

}  // namespace Tween
