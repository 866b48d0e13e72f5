#pragma once
// The scenes of the app in build order; position 0 is the one the app starts in.

#include <string>

#include "platform/engine/Runtime.h"

namespace Nocturo::Scenes {

// What the scene builders need to know about where the app runs.
struct SceneSetup {
    std::string contentDir;
    std::string demoClip;  // the demo scene's video file
};

void RegisterBuildList(Engine::Runtime& runtime, const SceneSetup& setup);

}  // namespace Nocturo::Scenes
