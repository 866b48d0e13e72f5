#pragma once
// The scenes of the app in build order; position 0 is the one the app starts in.

#include "platform/engine/Runtime.h"

namespace Nocturo::Scenes {

void RegisterBuildList(Engine::Runtime& runtime);

}  // namespace Nocturo::Scenes
