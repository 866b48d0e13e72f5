#pragma once
// Builds the hub of the main scene under a canvas: the home screen, a placeholder for each
// screen whose feature is not built yet (a titled page with a back button, so routing can be
// seen and tried), the download notice, and the HUD holding them all.

#include "platform/engine/GameObject.h"

class HUD;

namespace HubPrefab {

HUD* Build(Engine::GameObject* canvas);

}  // namespace HubPrefab
