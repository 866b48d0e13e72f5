#pragma once
// The "Coming soon" ribbon of a home tile whose feature is not in the app yet. Whether it is
// comes from the hub itself (a tile's screen that is still the hub's placeholder, a scene that
// is not in the build), so the ribbon goes by itself once the feature lands.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ComingSoonRibbon : public Engine::Component {
    ENGINE_TYPE("ComingSoonRibbon")
public:
    // Whether the tile's feature is there; asked once the hub is complete.
    std::function<bool()> ready;
    Engine::Ref<Engine::GameObject> ribbon;

    void Refresh();

protected:
    void Start() override { Refresh(); }
};
