#pragma once
// Builds the rating sheet: its own canvas over the hub (hidden until the prompt shows), the
// dimmed backdrop, and the sheet at the bottom with the title, five stars, the feedback view
// and the Submit button. Everything a finger uses sits above the banner's strip.
//
// Object names: "RateManager" (the root), "RateManager/btnBackdrop",
// "RateManager/container/starRow/Star1" to "Star5", "RateManager/container/btnSubmit",
// "RateManager/container/feedbackObj", "RateManager/container/titleObject".

#include "platform/engine/GameObject.h"

namespace Zeph::Rate {

class RateManager;

namespace RatePrefab {

// Above the hub's canvas, below the grown-up gate.
inline constexpr int kSortingOrder = 100;

RateManager* Build();

}  // namespace RatePrefab
}  // namespace Zeph::Rate
