#pragma once
// The main scene "Game": the hub with the home screen and every screen of the hub, on a
// canvas with its event system, and the managers it needs when no earlier scene made them.
// The players get their sounds from the built content folder when it has them.

#include <string>

#include "platform/engine/Scene.h"

namespace Nocturo::Game {

inline constexpr const char* kSceneName = "Game";

// contentDir: the built content folder; without sound catalogues there the app runs silent.
void BuildGameScene(Engine::Scene& scene, const std::string& contentDir);

}  // namespace Nocturo::Game
