#pragma once
// A list of the catalogue's characters. It is built once, when the screen starts, and
// refreshed at every open, so lock states follow unlocks made meanwhile. The back button
// offers an interstitial ("back_click") and returns home in normal mode.

#include <vector>

#include "calls/pickers/ItemSpawnUI.h"
#include "calls/pickers/ScaryCharacterItem.h"
#include "core/assets/ScaryCharacterAsset.h"

class ScaryCharacterUI : public ItemSpawnUI {
    ENGINE_TYPE("ScaryCharacterUI")
public:
    Engine::Ref<ScaryCharacterAsset> asset;
    std::vector<Engine::Ref<ScaryCharacterItem>> scaryCharacterItems;

    void ReloadList() override;
    void OnBackClick();

protected:
    void Start() override;
    // The catalogue, taken from the game-data manager the first time it is needed.
    ScaryCharacterAsset* Asset();
    // Spawns a character row from the row template, shows the entry and keeps it.
    void AddItem(const std::shared_ptr<CharacterConfig>& entry);

private:
    void BuildOnce();
    bool built_ = false;
};
