#include "scenes/game/HubScreens.h"

#include "calls/calling/ScreenCallingPrefab.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/incoming/CallPrefab.h"
#include "calls/incoming/CallUI.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["Call"] = [](Engine::GameObject* hud) -> UIBase* { return CallPrefab::Build(hud); };
    features.screens["ScreenCalling"] = [](Engine::GameObject* hud) -> UIBase* { return ScreenCallingPrefab::Build(hud); };
    return features;
}

}  // namespace Nocturo::Game
