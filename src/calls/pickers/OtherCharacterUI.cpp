#include "calls/pickers/OtherCharacterUI.h"

#include "services/RemoteConfigControl.h"

namespace {

bool NativeAdsOn() { return RemoteConfigControl::instance && RemoteConfigControl::instance->native_ad_on_off; }

}  // namespace

// The list is built when the scene starts, before the remote values of this run are loaded;
// so every marked place gets its slot, and each opening shows the slots only while native ads
// are switched on (an inactive slot takes no room in the list).
void OtherCharacterUI::SpawnList() {
    ScaryCharacterAsset* characters = Asset();
    if (!characters) return;
    const bool nativeOn = NativeAdsOn();
    for (const auto& entry : characters->dataList) {
        if (!entry) continue;
        if (entry->index != -1) {
            AddItem(entry);
            continue;
        }
        Engine::GameObject* go = SpawnInto(scaryCharacterNative);
        auto* slot = go ? go->GetComponent<CharacterItemNativeAds>() : nullptr;
        if (!slot) continue;
        nativeList.emplace_back(slot);
        if (!nativeOn) slot->SetActive(false);
    }
}

void OtherCharacterUI::Open() {
    ScaryCharacterUI::Open();
    const bool nativeOn = NativeAdsOn();
    for (const auto& slot : nativeList) {
        if (!slot) continue;
        if (nativeOn) slot->CheckActive();
        else slot->SetActive(false);
    }
}

void OtherCharacterUI::Close() {
    ScaryCharacterUI::Close();
    for (const auto& slot : nativeList)
        if (slot) slot->SetActive(false);
}

float OtherCharacterUI::NativeListAlpha() const { return Group ? Group->alpha() : 0.0f; }
