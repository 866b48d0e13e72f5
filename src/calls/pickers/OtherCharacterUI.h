#pragma once
// The list of characters who can call. The catalogue's -1 entries become native-ad slots
// when native ads are switched on remotely; a loader (NativeAdsAdLoader) fills them while the
// list is fully shown.

#include <vector>

#include "ads/native/CharacterItemNativeAds.h"
#include "ads/native/INativeAdList.h"
#include "calls/pickers/ScaryCharacterUI.h"

class OtherCharacterUI : public ScaryCharacterUI, public INativeAdList {
    ENGINE_TYPE("OtherCharacterUI")
public:
    std::vector<Engine::Ref<CharacterItemNativeAds>> nativeList;

    void Open() override;
    void Close() override;
    void SpawnList() override;

    float NativeListAlpha() const override;
    const std::vector<Engine::Ref<CharacterItemNativeAds>>& NativeAdSlots() const override { return nativeList; }
};
