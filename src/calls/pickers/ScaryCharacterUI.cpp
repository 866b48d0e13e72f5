/*
 * Fills the list from the catalogue once and afterwards only refreshes the rows it kept. Either
 * Start or the first opening may do the building, whichever finds the catalogue first; SpawnList
 * in the subclass picks the entries and hands them to AddItem.
 */
#include "calls/pickers/ScaryCharacterUI.h"

#include "ads/AdsManager.h"
#include "core/data/DataManager.h"
#include "ui/HUD.h"

ScaryCharacterAsset* ScaryCharacterUI::Asset() {
    // A failed lookup is not remembered, so the next call asks the manager again.
    if (!asset) {
        if (Nocturo::DataManager* manager = Nocturo::DataManager::Instance())
            asset = manager->GetAsset<ScaryCharacterAsset>();
    }
    return asset.Get();
}

void ScaryCharacterUI::Start() {
    ItemSpawnUI::Start();
    BuildOnce();
}

// Building twice would double every row (and every ad slot), so the list remembers it has
// been built even when the catalogue gave it no character rows.
void ScaryCharacterUI::BuildOnce() {
    // Without a catalogue built_ stays false, which lets a later ReloadList try again.
    if (built_ || !Asset()) return;
    built_ = true;
    SpawnList();
}

void ScaryCharacterUI::ReloadList() {
    if (!built_) {
        BuildOnce();
        return;
    }
    for (const auto& item : scaryCharacterItems) {
        // Rows are matched by their own index, not by position. A null config makes OnInit return
        // early, leaving the row's index and visuals as they were.
        if (item) item->OnInit(asset ? asset->GetConfig(item->index) : nullptr);
    }
}

void ScaryCharacterUI::AddItem(const std::shared_ptr<CharacterConfig>& entry) {
    Engine::GameObject* go = SpawnInto(SpawnPrefabs);
    auto* item = go ? go->GetComponent<ScaryCharacterItem>() : nullptr;
    if (!item) return;
    item->OnInit(entry);
    scaryCharacterItems.emplace_back(item);
}

void ScaryCharacterUI::OnBackClick() {
    Engine::Ref<ScaryCharacterUI> self(this);
    AdsManager::instance->ShowAdUnit(
        [self] {
            ScaryCharacterUI* screen = self.Get();
            if (!screen) return;
            if (HUD* hud = HUD::Instance()) hud->ModeGame = ModeOfGame::NormalMode;
            screen->PhysicalBack();
        },
        "back_click", nullptr, false);
}
