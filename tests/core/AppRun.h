#pragma once
// One run of the app's core over a settings store that outlives it: the small content is
// loaded, the first scene holds the game-data manager with the user save, and a first screen
// made after them notes what the store held when it woke. Two runs over one store are a
// restart.

#include <chrono>
#include <stdexcept>
#include <string>

#include "core/CatalogueFixture.h"
#include "core/CoreTestScene.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SelfieAsset.h"
#include "core/assets/SettingsAccess.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Service.h"
#include "platform/system/MemorySettingsStore.h"

// Wakes after the game-data manager, as the first screen does.
class FirstScreenProbe : public Engine::Component {
    ENGINE_TYPE("FirstScreenProbe")
public:
    bool saveExisted = false;
    std::string storedSave;

protected:
    void Awake() override {
        saveExisted = SettingsAccess::Store().HasKey("Nocturo.DataUser");
        storedSave = SettingsAccess::Store().GetString("Nocturo.DataUser");
    }
};

class AppRun {
public:
    explicit AppRun(Engine::System::MemorySettingsStore& store, const MemoryFileStore& content = SmallContent())
        : storeService(&store) {
        // 22 December 2026, 21:05:03.
        SettingsAccess::UseLocalNow([] {
            using namespace std::chrono;
            return sys_days{year{2026} / 12 / 22} + hours{21} + minutes{5} + seconds{3};
        });
        if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s) throw std::runtime_error(s.error());
        world.AddScene("Init", [this](Engine::Scene&) {
            auto* object = Engine::GameObject::Create("DataManager");
            auto* manager = object->AddComponent<Nocturo::DataManager>();
            auto* user = object->AddComponent<Nocturo::DataUser>();
            for (GameAsset* asset : ContentCatalogues::GameAssets()) manager->assetsList.push_back(asset);
            manager->gameDatasList = {user};
            probe = Engine::GameObject::Create("FirstScreen")->AddComponent<FirstScreenProbe>();
        });
        world.AddScene("Game", [](Engine::Scene&) {});
    }
    ~AppRun() { Nocturo::DataUser::MusicSwitch = nullptr; }

    void Start() { world.Load("Init"); }

    Nocturo::DataUser& User() { return *Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>(); }
    Nocturo::DataSaveUser& Save() { return *User().DataSave(); }

    // Declared before the world, so the store stays provided while the world is torn down.
    Engine::ScopedService<Engine::System::ISettingsStore> storeService;
    CoreTestScene world;
    Engine::Ref<FirstScreenProbe> probe;
};
