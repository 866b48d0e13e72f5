#pragma once
// The main scene "Game": the hub with the home screen and every screen of the hub, on a
// canvas with its event system, and the managers it needs when no earlier scene made them.

#include "platform/engine/Scene.h"

namespace Nocturo::Game {

inline constexpr const char* kSceneName = "Game";

void BuildGameScene(Engine::Scene& scene);

}  // namespace Nocturo::Game
