#pragma once
// The feature screens of the main scene's hub, each made by its feature's prefab builder, and
// the wiring of the feature parts that are not screens. Screens not listed keep the hub's
// placeholder.

#include "ui/HubPrefab.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens();

}  // namespace Nocturo::Game
