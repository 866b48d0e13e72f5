#include "scenes/game/HubScreens.h"

#include "calls/incoming/CallPrefab.h"
#include "calls/incoming/CallUI.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["Call"] = [](Engine::GameObject* hud) -> UIBase* { return CallPrefab::Build(hud); };
    return features;
}

}  // namespace Nocturo::Game
