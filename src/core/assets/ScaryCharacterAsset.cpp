/*
 * Looks up characters by catalogue index or by enum value, taking the first match and skipping
 * null entries.
 */
#include "core/assets/ScaryCharacterAsset.h"

std::shared_ptr<CharacterConfig> ScaryCharacterAsset::GetConfig(int index) const {
    for (auto& entry : dataList)
        if (entry && entry->index == index) return entry;
    return nullptr;
}

std::shared_ptr<CharacterConfig> ScaryCharacterAsset::GetConfig(ScaryCharacter scaryCharacter) const {
    for (auto& entry : dataList)
        if (entry && entry->scaryCharacter == scaryCharacter) return entry;
    return nullptr;
}

ScaryCharacter ScaryCharacterAsset::GetCharacterType(int index) const {
    // None is the answer both for an unknown index and for an entry whose own type is None.
    auto entry = GetConfig(index);
    return entry ? entry->scaryCharacter : ScaryCharacter::None;
}
