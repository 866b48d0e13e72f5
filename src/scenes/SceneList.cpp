#include "scenes/SceneList.h"

#include "scenes/demo/DemoScene.h"
#include "scenes/game/GameScene.h"

namespace Nocturo::Scenes {

void RegisterBuildList(Engine::Runtime& runtime, const SceneSetup& setup) {
    // The demo stands in until the app's own scenes take over the first positions.
    std::string clip = setup.demoClip;
    runtime.AddSceneToBuild("Demo", [clip](Engine::Scene& scene) { Demo::BuildDemoScene(scene, clip); });
    runtime.AddSceneToBuild(Game::kSceneName, Game::BuildGameScene);
}

}  // namespace Nocturo::Scenes
