#include "scenes/game/HubScreens.h"

namespace Nocturo::Game {

HubPrefab::Features HubScreens() {
    HubPrefab::Features features;
    return features;
}

}  // namespace Nocturo::Game
