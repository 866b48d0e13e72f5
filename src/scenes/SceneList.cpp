#include "scenes/SceneList.h"

#include <functional>

#include "boot/LoadingPrefab.h"
#include "boot/PopupInternetConnection.h"
#include "platform/engine/GameObject.h"
#include "scenes/demo/DemoScene.h"
#include "scenes/game/GameScene.h"
#include "scenes/game/HubScreens.h"
#include "scenes/letter/LetterScene.h"
#include "videos/AlphabetPrefab.h"
#include "videos/VideoScenePrefab.h"

namespace Nocturo::Scenes {
namespace {

struct BuildEntry {
    const char* name;
    std::function<Engine::Runtime::SceneBuilder(const SceneSetup&)> makeBuilder;
};

// The video scenes play what the content server sends: their offline popup lies over them.
Engine::Runtime::SceneBuilder WithOfflinePopup(void (*build)(Engine::Scene&), std::string feature) {
    return [build, feature](Engine::Scene& scene) {
        build(scene);
        if (Engine::GameObject* canvas = scene.Find("Canvas")) PopupInternetConnection::Build(canvas, feature);
    };
}

// The app starts in the first scene, which hands over to the loading screen; the loading
// screen loads the main scene by its position (2). The feature scenes follow; the demo stays
// last, reachable by name for the renderer's and the flow runner's own tests.
const std::vector<BuildEntry>& Entries() {
    static const std::vector<BuildEntry> entries = {
        {"Init",
         [](const SceneSetup&) {
             return Engine::Runtime::SceneBuilder(
                 [](Engine::Scene&) { LoadingPrefab::BuildInitScene(Game::InstallManagers); });
         }},
        {"Loading",
         [](const SceneSetup&) {
             return Engine::Runtime::SceneBuilder([](Engine::Scene&) { LoadingPrefab::BuildLoadingScene(); });
         }},
        {Game::kSceneName,
         [](const SceneSetup& setup) {
             std::string content = setup.contentDir;
             return Engine::Runtime::SceneBuilder(
                 [content](Engine::Scene& scene) { Game::BuildGameScene(scene, content); });
         }},
        // The character videos, the alphabet menu and its story player.
        {VideoScenePrefab::kSceneName,
         [](const SceneSetup&) {
             return WithOfflinePopup(VideoScenePrefab::BuildTobrinVideoScene, VideoScenePrefab::kSceneName);
         }},
        {AlphabetPrefab::kSceneName,
         [](const SceneSetup&) { return Engine::Runtime::SceneBuilder(AlphabetPrefab::BuildAlphabetScene); }},
        {VideoScenePrefab::kStorySceneName,
         [](const SceneSetup&) {
             return WithOfflinePopup(VideoScenePrefab::BuildStoryScene, VideoScenePrefab::kStorySceneName);
         }},
        {Letter::kSceneName,
         [](const SceneSetup& setup) {
             std::string content = setup.contentDir;
             return Engine::Runtime::SceneBuilder(
                 [content](Engine::Scene& scene) { Letter::BuildLetterScene(scene, content); });
         }},
        {"Demo",
         [](const SceneSetup& setup) {
             std::string clip = setup.demoClip;
             return Engine::Runtime::SceneBuilder([clip](Engine::Scene& scene) { Demo::BuildDemoScene(scene, clip); });
         }},
    };
    return entries;
}

}  // namespace

void RegisterBuildList(Engine::Runtime& runtime, const SceneSetup& setup) {
    for (const auto& entry : Entries()) runtime.AddSceneToBuild(entry.name, entry.makeBuilder(setup));
}

std::string RefuseBuild() { return Game::RefuseHubScreens(); }

std::vector<std::string> BuildNames() {
    std::vector<std::string> names;
    for (const auto& entry : Entries()) names.emplace_back(entry.name);
    return names;
}

}  // namespace Nocturo::Scenes
