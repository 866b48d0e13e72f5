#pragma once
// The sizes of the ads that show at the bottom of the screen, in canvas units. Ad networks size
// them in density-independent pixels (banner 320 x 50, MREC 300 x 250); the 1080-unit canvas is
// 360 dp wide, so one dp is three canvas units and an ad keeps its real proportions.

#include "platform/engine/Vector.h"

namespace Sdk::BottomAdSize {

inline constexpr float kUnitsPerDp = 3.0f;
inline constexpr float kCanvasWidth = 1080.0f;

inline constexpr Engine::Vector2 FromDp(float widthDp, float heightDp) {
    return {widthDp * kUnitsPerDp, heightDp * kUnitsPerDp};
}

inline constexpr Engine::Vector2 kBanner = FromDp(320, 50);  // 960 x 150
inline constexpr Engine::Vector2 kMrec = FromDp(300, 250);   // 900 x 750

}  // namespace Sdk::BottomAdSize
