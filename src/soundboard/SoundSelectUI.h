#pragma once
// The prank sound list: round tiles of the catalogue's sounds in rows of three, entries with
// Id -1 never listed, and, while native ads are switched on remotely, a native-ad row after
// the 2nd, 5th, 8th ... catalogue entry (whether or not that entry is listed). The tiles come
// from the object pool and are made once, when the list first starts; opening it again only
// shows it. The back button goes home.

#include <memory>
#include <vector>

#include "ads/native/CharacterItemNativeAds.h"
#include "ads/native/INativeAdList.h"
#include "calls/pickers/ItemSpawnUI.h"
#include "core/assets/HorrorSoundAsset.h"
#include "soundboard/SoundItem.h"

class SoundSelectUI : public ItemSpawnUI, public INativeAdList {
    ENGINE_TYPE("SoundSelectUI")
public:
    static constexpr int kColumns = 3;

    Engine::Ref<HorrorSoundAsset> asset;
    std::vector<Engine::Ref<SoundItem>> SoundItems;
    std::vector<Engine::Ref<CharacterItemNativeAds>> characterItemNativeAds;

    void Open() override;
    void Close() override;
    void SpawnList() override;
    void OnBackClick();

    float NativeListAlpha() const override;
    const std::vector<Engine::Ref<CharacterItemNativeAds>>& NativeAdSlots() const override {
        return characterItemNativeAds;
    }

protected:
    void Start() override;

private:
    void BuildOnce();
    // Places the tiles and ad rows in the order they were made: tiles fill rows of three, an
    // ad row takes a row of its own.
    void Layout();

    bool built_ = false;
    std::vector<Engine::Ref<Engine::GameObject>> order_;
};
