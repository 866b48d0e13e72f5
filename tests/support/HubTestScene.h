#pragma once
// The harness of hub scene tests: the main scene's hub made by the scene's own steps
// (Nocturo::Game::InstallManagers and Nocturo::Game::BuildHub), over test content, on the
// manual clock, with fake services. Scene tests of every hub feature derive from it.
//
// From the UITestScene base: the canvas (`root`), the UI driver (`driver`), Frame / Frames /
// RunFor on the manual clock, the in-memory settings store (`store`), the reachability the
// test sets (`reachability`), the captured log (`log`), the ad orchestrator and both sound
// players with short test tones (`audioManager`, `soundManager`, `audioAsset`).
// Added here:
//   - the content (the small test content unless the test passes its own) loaded as the
//     app's catalogues, and the remaining managers the scene installs, as the app has them
//     (remote settings with the consent step, the bottom bar's control, the game-data store
//     with the user save `user`);
//   - the fake permission service `permissions` and vibrator `vibrator`; a simulated front
//     camera unless the test asks for none;
//   - BuildHub(): the hub with the scene's table of screens, home fully opened; pass a
//     changed table (Screens(), then swap a row for StandIn<T>) to put a stand-in in place
//     of a screen; `hud` afterwards;
//   - DisarmRandomCall(), Tap(path).
// A fixture that needs more fakes (the ad SDKs: calls/CallsAdServices.h) inherits them before
// this class, so the managers find them when they wake. Stand-ins for a manager are placed
// before this constructor runs (or in a base before it): the scene keeps a manager it finds.
// A test executable using this links nocturo_scenes and the testing libraries
// (nocturo_testing_ui, nocturo_testing_services, nocturo_backend_sdl_text,
// nocturo_media_headless, nocturo_media_sdl).

#include <stdexcept>
#include <string>

#include "audio/vibrate.h"
#include "core/CatalogueFixture.h"
#include "core/assets/ContentCatalogues.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Service.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/UIFactory.h"
#include "platform/testing/system/FakePermissionService.h"
#include "platform/testing/system/FakeVibrator.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/HubScreens.h"
#include "services/RemoteConfigControl.h"
#include "ui/HUD.h"
#include "ui/HubPrefab.h"
#include "ui/UIBase.h"
#include "ui/UITestScene.h"

inline constexpr const char* kCameraPermission = "android.permission.CAMERA";

class HubTestScene : public UITestScene {
protected:
    explicit HubTestScene(const MemoryFileStore& content = SmallContent(), bool withCamera = true)
        : UITestScene(CameraOption(withCamera)) {
        if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s) throw std::runtime_error(s.error());
        Engine::BuildScope scope;
        Nocturo::Game::InstallManagers();
        user = Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>();
    }
    ~HubTestScene() override {
        Nocturo::DataUser::MusicSwitch = nullptr;
        Nocturo::DataUser::SoundSwitch = nullptr;
        Nocturo::DataUser::VibrationSwitch = nullptr;
        vibrate::isOn = true;
        RemoteConfigControl::instance.Reset();
    }

    // The scene's table of hub screens, for a test to change before BuildHub.
    static HubPrefab::Features Screens() { return Nocturo::Game::HubScreens(); }

    // Builds the hub as the main scene does and lets the home screen finish opening.
    void BuildHub(const HubPrefab::Features& screens = Screens()) {
        Frame();  // the players start before the hub opens home
        hud = Nocturo::Game::BuildHub(root, screens);
        RunFor(0.5);
    }

    // A hidden, full-screen stand-in screen of type T (a UIBase that implements the feature's
    // interface) named name under the hub object, as a table row builds it:
    //   auto screens = Screens();
    //   screens.screens["Call"] = [this](Engine::GameObject* h) { return fakeCall = StandIn<FakeCall>("Call", h); };
    template <class T>
    static T* StandIn(const char* name, Engine::GameObject* hudObject) {
        Engine::GameObject* go = UI::Factory::CreateUIObject(name, hudObject);
        UI::Factory::Stretch(go);
        auto* group = go->AddComponent<UI::CanvasGroup>();
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        T* screen = go->AddComponent<T>();
        screen->Group = group;
        return screen;
    }

    // Stops the random call that the home screen armed while the hub was built, and keeps the
    // hub from arming it again. (Only forgetting it in the hub would let it ring 20 to 29 s
    // later.)
    void DisarmRandomCall() {
        if (auto* random = FeatureOf<IRandomCall>(hud->randomCall)) random->CancelRandomCall();
        hud->randomCall = nullptr;
    }

    // Taps the object at path (or name) through the real event system; fails the test when
    // there is none.
    bool Tap(const std::string& path) {
        Engine::GameObject* go = driver.Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go && driver.Tap(go);
    }

    static Engine::Media::HeadlessMediaOptions CameraOption(bool withCamera) {
        Engine::Media::HeadlessMediaOptions options;
        options.simulatedCamera = withCamera;
        // A phone's front and back cameras, so that the camera can be flipped.
        options.simulatedBackCamera = withCamera;
        return options;
    }

    Nocturo::DataUser* user = nullptr;
    HUD* hud = nullptr;
    Engine::System::FakePermissionService permissions;
    Engine::ScopedService<Engine::System::IPermissionService> permissionService{&permissions};
    Engine::System::FakeVibrator vibrator;
    Engine::ScopedService<Engine::System::IVibrator> vibratorService{&vibrator};
};
