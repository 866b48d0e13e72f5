#pragma once
// The base of the data blocks that the game-data manager loads at start-up and saves when the
// app goes to the background or quits. A block is stored under its full type name.

#include <string>

#include "core/data/IGameData.h"
#include "platform/engine/Engine.h"

namespace Tobrin {

class GameData : public Engine::Component, public IGameData {
public:
    std::string_view GetTypeName() const override { return "Tobrin.GameData"; }

    void Initiate() override {}
    void NewData() override {}
    void UpdateData() override {}
    void Delete() override {}
    void SaveData() override {}
    void LoadData() override {}
    // Whether the settings store holds this block (the manager is made first if need be).
    bool HasData() override;
    bool HasUpdateData() override { return false; }
    Engine::IEnumerator ProcessData() override;
    // The block's full type name, which is also its settings key.
    std::string GetName() override { return std::string(GetTypeName()); }
};

}  // namespace Tobrin
