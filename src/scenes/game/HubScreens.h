#pragma once
// The feature screens of the main scene's hub, one row each in the table of HubScreens.cpp:
// the name of the screen's place in the hub (HubPrefab::ScreenNames) and the prefab builder
// that makes it. Screens without a row keep the hub's placeholder. A row whose name the hub
// does not have is refused when the app starts (RefuseHubScreens), never left unseen.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "ui/HubPrefab.h"

class UIBase;

namespace Nocturo::Game {

struct HubScreenRow {
    const char* name;
    UIBase* (*build)(Engine::GameObject* hud);
};

// The rows of the table, in the order they were added.
const std::vector<HubScreenRow>& HubScreenTable();

// The rows as the hub's features, with the wiring of the feature parts that are not screens.
HubPrefab::Features HubScreens(const std::vector<HubScreenRow>& rows = HubScreenTable());

// Why the rows cannot be built into the hub (a name the hub has no place for, a name given
// twice, a row without a builder), or "" when they can.
std::string RefuseHubScreens(const std::vector<HubScreenRow>& rows = HubScreenTable());

}  // namespace Nocturo::Game
