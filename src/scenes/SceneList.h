#pragma once
// The scenes of the app in build order; position 0 is the one the app starts in.

#include <string>
#include <vector>

#include "platform/engine/Runtime.h"

namespace Nocturo::Scenes {

// What the scene builders need to know about where the app runs.
struct SceneSetup {
    std::string contentDir;
    std::string demoClip;  // the demo scene's video file
};

void RegisterBuildList(Engine::Runtime& runtime, const SceneSetup& setup);

// Why the scenes cannot be built as they stand (a hub screen row the hub has no place for),
// or "" when they can. The app refuses to start rather than show a placeholder for a screen
// whose builder went unseen.
std::string RefuseBuild();

// The scene names in build order, for checking a requested start scene before anything runs.
std::vector<std::string> BuildNames();

}  // namespace Nocturo::Scenes
