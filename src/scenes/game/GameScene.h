#pragma once
// The main scene "Game": the managers that outlive it, the sounds of the built content, and
// the hub with the home screen and every screen of the hub on a canvas with its event system.
// The scene is assembled from the three steps below; scene tests call the same steps (with
// stand-ins placed first) so that they run the app's own wiring.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/game/HubScreens.h"
#include "ui/HubPrefab.h"

class HUD;

namespace Nocturo::Game {

inline constexpr const char* kSceneName = "Game";

// Makes the managers that survive scene changes: the remote settings with the consent step,
// the ad orchestrator, the bottom bar's control, the game-data store (with the loaded
// catalogues and the user save) and the music and call players. Each is made only when none
// is there yet, so an earlier scene's manager, or a stand-in a test placed, is kept.
void InstallManagers();

// Hands the sounds of the built content folder contentDir to the players; without sound
// catalogues there the app runs silent, said once.
void LoadSounds(const std::string& contentDir);

// Builds the hub under canvas with the screens of features (the scene's own table unless a
// test swaps rows for stand-ins). The music player is made ready first: the home screen starts
// its music when the hub opens it.
HUD* BuildHub(Engine::GameObject* canvas, const HubPrefab::Features& features = HubScreens());

// All of the above, with a new canvas and event system for the hub.
void BuildGameScene(Engine::Scene& scene, const std::string& contentDir);

}  // namespace Nocturo::Game
