#include "scenes/game/GameScene.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/ISettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"
#include "ui/BottomNavControl.h"
#include "ui/HubPrefab.h"

namespace Nocturo::Game {

void BuildGameScene(Engine::Scene&) {
    // Until the start-up scenes exist the main scene is the first one: it makes the managers
    // that survive scene changes itself, each only when none is there yet.
    if (!AdsManager::instance) Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    if (!BottomNavControl::Instance())
        Engine::GameObject::Create("BottomNavControl")->AddComponent<BottomNavControl>();
    if (!Nocturo::DataManager::HasInstance()) {
        Engine::GameObject* data = Engine::GameObject::Create("DataManager");
        auto* manager = data->AddComponent<Nocturo::DataManager>();
        manager->gameDatasList = {data->AddComponent<Nocturo::DataUser>()};
    }
    if (!Nocturo::DataUser::MusicSwitch)
        Nocturo::DataUser::MusicSwitch = [](bool on) { AudioManager::Instance()->SetMusic(on); };
    // The home screen starts its music when the hub opens it, before the first frame.
    AudioManager::Instance()->OnInit();

    UI::Factory::CreateEventSystem();
    UI::Canvas* canvas = UI::Factory::CreateCanvas("Canvas");
    HubPrefab::Build(canvas->gameObject());
}

}  // namespace Nocturo::Game
