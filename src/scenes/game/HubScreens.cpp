#include "scenes/game/HubScreens.h"

#include "calls/calling/ScreenCallingPrefab.h"
#include "calls/calling/ScreenCallingUI.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["ScreenCalling"] = [](Engine::GameObject* hud) -> UIBase* { return ScreenCallingPrefab::Build(hud); };
    return features;
}

}  // namespace Nocturo::Game
