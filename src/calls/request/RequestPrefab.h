#pragma once
// Builds the call request form under the hub: back, who will call, the three call screens to
// choose from (each with a preview of its look), the six delays, the big call button, and the
// time wheel panel (hidden).

#include "platform/engine/GameObject.h"

class RequestUI;

namespace RequestPrefab {

RequestUI* Build(Engine::GameObject* hud);

}  // namespace RequestPrefab
