#pragma once
// The base of the catalogues that the game-data store finds by type.

#include "platform/engine/ScriptableObject.h"

class GameAsset : public Engine::ScriptableObject {
public:
    using Engine::ScriptableObject::ScriptableObject;
    std::string_view GetTypeName() const override { return "GameAsset"; }
};
