#pragma once
// Builds the running-call screen under the hub: the character's clip full screen, the voice
// overlay of each messenger skin, the user's camera picture, the call time, the control bar
// with its slots and plates, and the call-ended card.

#include "platform/engine/GameObject.h"

class ScreenCallingUI;

namespace ScreenCallingPrefab {

ScreenCallingUI* Build(Engine::GameObject* hud);

}  // namespace ScreenCallingPrefab
