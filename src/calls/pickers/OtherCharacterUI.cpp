#include "calls/pickers/OtherCharacterUI.h"

#include "services/RemoteConfigControl.h"

void OtherCharacterUI::SpawnList() {
    ScaryCharacterAsset* characters = Asset();
    if (!characters) return;
    const bool nativeOn = RemoteConfigControl::instance && RemoteConfigControl::instance->native_ad_on_off;
    for (const auto& entry : characters->dataList) {
        if (!entry) continue;
        if (entry->index != -1) {
            AddItem(entry);
            continue;
        }
        if (!nativeOn) continue;
        Engine::GameObject* go = SpawnInto(scaryCharacterNative);
        if (auto* slot = go ? go->GetComponent<CharacterItemNativeAds>() : nullptr) nativeList.emplace_back(slot);
    }
}

void OtherCharacterUI::Open() {
    ScaryCharacterUI::Open();
    for (const auto& slot : nativeList)
        if (slot) slot->CheckActive();
}

void OtherCharacterUI::Close() {
    ScaryCharacterUI::Close();
    for (const auto& slot : nativeList)
        if (slot) slot->SetActive(false);
}

float OtherCharacterUI::NativeListAlpha() const { return Group ? Group->alpha() : 0.0f; }
