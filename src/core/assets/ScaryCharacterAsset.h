/*
 * Holds the characters as shared records that can be found by index or by type; the two numbers
 * are separate fields and need not agree.
 */
#pragma once
// The character catalogue.

#include <memory>
#include <vector>

#include "core/assets/CharacterConfig.h"
#include "core/assets/GameAsset.h"

class ScaryCharacterAsset : public GameAsset {
    ENGINE_TYPE("ScaryCharacterAsset")
public:
    std::vector<std::shared_ptr<CharacterConfig>> dataList;

    std::shared_ptr<CharacterConfig> GetConfig(int index) const;
    std::shared_ptr<CharacterConfig> GetConfig(ScaryCharacter scaryCharacter) const;
    ScaryCharacter GetCharacterType(int index) const;
    // Counts null entries too, which the lookups skip.
    int GetCount() const { return static_cast<int>(dataList.size()); }
};
