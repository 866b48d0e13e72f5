#pragma once
// The colours of the sky call screen: a light sky with dark texts, so that every text reads
// (a contrast of at least 4.5:1) on every part of its background picture.

#include "platform/engine/Color.h"

namespace SkyColors {

// The texts: the app name, the caller's name, the call mark and the button words.
inline constexpr Engine::Color kText{12 / 255.f, 35 / 255.f, 64 / 255.f, 1};
// The background when its picture is missing: the light end of the sky.
inline constexpr Engine::Color kSky{186 / 255.f, 230 / 255.f, 253 / 255.f, 1};

}  // namespace SkyColors
