#pragma once
// The list of characters to chat with: only those with a chat script, and no ad slots.

#include <vector>

#include "ads/native/CharacterItemNativeAds.h"
#include "calls/pickers/ScaryCharacterUI.h"

class ChatCharacterUI : public ScaryCharacterUI {
    ENGINE_TYPE("ChatCharacterUI")
public:
    // Never filled: the chat list carries no native ads.
    std::vector<Engine::Ref<CharacterItemNativeAds>> nativeList;

    void SpawnList() override;
};
