#pragma once
// The main scene's hub with the real call screens, over the small test content (Santa with a
// shipped clip, a native-ad place, the locked Ghost with only a download key, the Vampire
// with no clip at all), on the manual clock with the fake permission service and vibrator,
// and a simulated front camera unless a test asks for none.

#include <stdexcept>
#include <string>

#include "core/CatalogueFixture.h"
#include "core/assets/ContentCatalogues.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Service.h"
#include "platform/testing/system/FakePermissionService.h"
#include "platform/testing/system/FakeVibrator.h"
#include "scenes/game/HubScreens.h"
#include "ui/BottomNavControl.h"
#include "ui/HUD.h"
#include "ui/HubPrefab.h"
#include "ui/UIBase.h"
#include "ui/UITestScene.h"

inline constexpr const char* kCameraPermission = "android.permission.CAMERA";

class CallsTestScene : public UITestScene {
protected:
    explicit CallsTestScene(bool withCamera = true, const MemoryFileStore& content = SmallContent())
        : UITestScene(CameraOption(withCamera)) {
        if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s) throw std::runtime_error(s.error());
        Engine::BuildScope scope;
        Engine::GameObject* data = Engine::GameObject::Create("DataManager");
        auto* manager = data->AddComponent<Nocturo::DataManager>();
        user = data->AddComponent<Nocturo::DataUser>();
        for (GameAsset* asset : ContentCatalogues::GameAssets()) manager->assetsList.push_back(asset);
        manager->gameDatasList = {user};
        Engine::GameObject::Create("BottomNavControl")->AddComponent<BottomNavControl>();
    }

    static Engine::Media::HeadlessMediaOptions CameraOption(bool withCamera) {
        Engine::Media::HeadlessMediaOptions options;
        options.simulatedCamera = withCamera;
        return options;
    }

    // Builds the hub as the main scene does and lets the home screen finish opening.
    void BuildHub() {
        Frame();  // the audio manager starts before the hub opens home
        hud = HubPrefab::Build(root, Nocturo::Game::HubScreens());
        RunFor(0.5);
    }

    // Stops the random call that the home screen armed while the hub was built, and keeps the
    // hub from arming it again. (Only forgetting it in the hub would let it ring 20 to 29 s
    // later.)
    void DisarmRandomCall() {
        if (auto* random = FeatureOf<IRandomCall>(hud->randomCall)) random->CancelRandomCall();
        hud->randomCall = nullptr;
    }

    Nocturo::DataUser* user = nullptr;
    HUD* hud = nullptr;
    Engine::System::FakePermissionService permissions;
    Engine::ScopedService<Engine::System::IPermissionService> permissionService{&permissions};
    Engine::System::FakeVibrator vibrator;
    Engine::ScopedService<Engine::System::IVibrator> vibratorService{&vibrator};
};
