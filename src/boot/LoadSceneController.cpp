/*
 * Runs the ad step first and puts the scene change in its callback; without an ads manager the
 * change happens at once.
 */
#include "boot/LoadSceneController.h"

#include "ads/AdsManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/system/ISettingsStore.h"

void LoadSceneController::LoadScene() {
    // The callback holds its own copy of the name, so it needs nothing from this component when
    // the ad step ends.
    std::string scene = sceneName;
    auto done = [scene] {
        if (AdsManager::instance) AdsManager::instance->SetDone();
        if (auto* settings = Engine::Service<Engine::System::ISettingsStore>::TryGet()) settings->SetInt(scene, 1);
        Engine::SceneManager::LoadScene(scene);
    };
    if (AdsManager::instance) AdsManager::instance->ShowAdUnit(done, "change_scene", nullptr, false);
    else done();
}
