#include "scenes/game/HubScreens.h"

#include "calls/pickers/CharacterPickerPrefab.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["OtherCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildCallList(hud); };
    features.screens["ChatCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildChatList(hud); };
    return features;
}

}  // namespace Nocturo::Game
