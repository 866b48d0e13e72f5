#include "scenes/SceneList.h"

#include "scenes/demo/DemoScene.h"

namespace Nocturo::Scenes {

void RegisterBuildList(Engine::Runtime& runtime) {
    // The demo stands in until the app's own scenes take over the first positions.
    runtime.AddSceneToBuild("Demo", Demo::BuildDemoScene);
}

}  // namespace Nocturo::Scenes
