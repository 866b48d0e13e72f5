#pragma once
// Builds the minute/second wheel panel under a screen: a dimmed backdrop, a card with the two
// columns, the highlight of the centre row, OK and back. The panel starts hidden.

#include "platform/engine/GameObject.h"

class ScheduleCaller;

namespace SchedulePrefab {

ScheduleCaller* Build(Engine::GameObject* parent);

}  // namespace SchedulePrefab
