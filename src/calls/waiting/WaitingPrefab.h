#pragma once
// Builds the waiting screen under the hub: the title, the countdown sentence, the character's
// picture inside the circle that fills as the time passes, the countdown and a back button.

#include "platform/engine/GameObject.h"

class WaitingUI;

namespace WaitingPrefab {

WaitingUI* Build(Engine::GameObject* hud);

}  // namespace WaitingPrefab
