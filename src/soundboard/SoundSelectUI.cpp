/*
 * Builds the grid of sound tiles and native-ad rows a single time and then shows or hides it.
 * Start and Open both go through BuildOnce, so whichever comes first builds. SpawnList records
 * tiles and ad rows in order_, and Layout walks that list to place them. While the catalogue asset
 * is missing nothing is marked as built, and the next call tries again.
 */
#include "soundboard/SoundSelectUI.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "platform/engine/GameObject.h"
#include "services/RemoteConfigControl.h"

void SoundSelectUI::Start() {
    ItemSpawnUI::Start();
    BuildOnce();
}

void SoundSelectUI::BuildOnce() {
    if (built_) return;
    if (!asset) {
        if (Nocturo::DataManager* manager = Nocturo::DataManager::Instance())
            asset = manager->GetAsset<HorrorSoundAsset>();
    }
    if (!asset) return;
    // Built once, even when the catalogue gave no rows: a second build would double them.
    built_ = true;
    SpawnList();
}

void SoundSelectUI::SpawnList() {
    if (!asset) return;
    const bool nativeOn = RemoteConfigControl::instance && RemoteConfigControl::instance->native_ad_on_off;
    for (size_t i = 0; i < asset->dataList.size(); ++i) {
        const auto& entry = asset->dataList[i];
        if (entry && entry->Id != -1) {
            Engine::GameObject* go = SpawnInto(SpawnPrefabs);
            if (auto* item = go ? go->GetComponent<SoundItem>() : nullptr) {
                item->OnInit(entry);
                SoundItems.emplace_back(item);
                order_.emplace_back(go);
            }
        }
        // With six listed entries order_ holds tiles 0 and 1, an ad, tiles 2 to 4, an ad and tile
        // 5, so the first ad follows a row of two and the second a full row.
        if (!nativeOn || i % 3 != 1) continue;
        Engine::GameObject* go = SpawnInto(scaryCharacterNative);
        if (auto* slot = go ? go->GetComponent<CharacterItemNativeAds>() : nullptr) {
            slot->SetActive(false);
            characterItemNativeAds.emplace_back(slot);
            order_.emplace_back(go);
        }
    }
    Layout();
}

void SoundSelectUI::Layout() {
    if (!content) return;
    const float width = content->rect().width;
    float y = -30;  // from the content's top
    int column = 0;
    float rowHeight = 0;
    // Does nothing on an empty row, so an ad after a full row adds no second gap.
    auto endRow = [&] {
        if (column == 0) return;
        y -= rowHeight + 30;
        column = 0;
        rowHeight = 0;
    };
    for (const auto& ref : order_) {
        Engine::GameObject* go = ref.Get();
        UI::RectTransform* rect = go ? UI::RectTransform::Of(go) : nullptr;
        if (!rect) continue;
        const Engine::Vector2 size = rect->sizeDelta();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        if (go->GetComponent<CharacterItemNativeAds>()) {
            endRow();
            rect->SetAnchoredPosition({width / 2, y - size.y / 2});
            y -= size.y + 30;
            continue;
        }
        const float cell = width / kColumns;
        // A width of 900 gives cells of 300 with centres at 150, 450 and 750.
        rect->SetAnchoredPosition({cell * (column + 0.5f), y - size.y / 2});
        rowHeight = std::max(rowHeight, size.y);
        if (++column == kColumns) endRow();
    }
    endRow();
    // y runs downwards as a negative number: one row of tiles 200 high ends at -30 - 200 - 30 =
    // -260, which makes the content 290 high.
    content->SetSizeDelta({content->sizeDelta().x, -y + 30});
}

void SoundSelectUI::Open() {
    // The ad slots must exist before the loop below can switch them on.
    BuildOnce();
    for (const auto& slot : characterItemNativeAds)
        if (slot) slot->gameObject()->SetActive(true);
    ItemSpawnUI::Open();
    SoundItem::isClick = false;
}

void SoundSelectUI::Close() {
    ItemSpawnUI::Close();
    for (const auto& slot : characterItemNativeAds)
        if (slot) slot->gameObject()->SetActive(false);
}

void SoundSelectUI::OnBackClick() { PhysicalBack(); }

float SoundSelectUI::NativeListAlpha() const { return Group ? Group->alpha() : 0.0f; }
