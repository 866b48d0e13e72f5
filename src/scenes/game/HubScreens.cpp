#include "scenes/game/HubScreens.h"

#include "calls/calling/ScreenCallingPrefab.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/incoming/CallPrefab.h"
#include "calls/incoming/CallUI.h"
#include "calls/pickers/CharacterPickerPrefab.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["Call"] = [](Engine::GameObject* hud) -> UIBase* { return CallPrefab::Build(hud); };
    features.screens["ScreenCalling"] = [](Engine::GameObject* hud) -> UIBase* { return ScreenCallingPrefab::Build(hud); };
    features.screens["OtherCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildCallList(hud); };
    features.screens["ChatCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildChatList(hud); };
    return features;
}

}  // namespace Nocturo::Game
