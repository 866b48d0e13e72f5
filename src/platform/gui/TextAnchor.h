#pragma once
// Where content sits in a rectangle: text alignment and layout-group child alignment.

namespace UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left, 0.5 centre, 1 right.
inline float HorizontalFraction(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards from the top edge).
inline float VerticalFractionFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

}  // namespace UI
