#include "scenes/game/HubScreens.h"

#include "calls/calling/ScreenCallingPrefab.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/incoming/CallPrefab.h"
#include "calls/incoming/CallUI.h"
#include "calls/pickers/CharacterPickerPrefab.h"
#include "calls/request/RequestPrefab.h"
#include "calls/request/RequestUI.h"
#include "calls/waiting/RandomCall.h"
#include "calls/waiting/WaitingPrefab.h"
#include "calls/waiting/WaitingUI.h"
#include "chat/ChatPrefab.h"
#include "chat/ChatUI.h"
#include "chat/SpawnPopUpMess.h"
#include "ui/HUD.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    features.screens["Call"] = [](Engine::GameObject* hud) -> UIBase* { return CallPrefab::Build(hud); };
    features.screens["ScreenCalling"] = [](Engine::GameObject* hud) -> UIBase* { return ScreenCallingPrefab::Build(hud); };
    features.screens["Request"] = [](Engine::GameObject* hud) -> UIBase* { return RequestPrefab::Build(hud); };
    features.screens["Wait"] = [](Engine::GameObject* hud) -> UIBase* { return WaitingPrefab::Build(hud); };
    features.wiring.push_back([](HUD& hud) {
        hud.randomCall = Engine::GameObject::Create("RandomCall")->AddComponent<RandomCall>();
    });
    features.screens["OtherCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildCallList(hud); };
    features.screens["ChatCharacter"] = [](Engine::GameObject* hud) { return CharacterPickerPrefab::BuildChatList(hud); };
    features.screens["Chat"] = [](Engine::GameObject* hud) -> UIBase* { return ChatPrefab::Build(hud); };
    features.wiring.push_back([](HUD& hud) { hud.PopUpMessage = ChatPrefab::BuildPopup(hud.gameObject()); });
    return features;
}

}  // namespace Nocturo::Game
