#pragma once
// Scene names kept together for callers that want them by constant.

namespace SceneConfig {
inline constexpr const char* Game = "Game";
inline constexpr const char* ChooseLevel = "ChooseLevel";
inline constexpr const char* Sliding = "Sliding";
}  // namespace SceneConfig
