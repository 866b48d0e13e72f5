/*
 * ContentCatalogues.cpp fills this plain record from JSON through the field list at the end, after
 * checking that the pictures, clips and call sound it names exist in the pack.
 */
#pragma once
// A character of the catalogue: names, pictures, call clips, chat script and call sound.

#include <string>
#include <vector>

#include "core/assets/ContentRef.h"
#include "core/assets/QuestionAndAnswerAsset.h"
#include "core/assets/ScaryCharacter.h"
#include "platform/system/Json.h"

struct CharacterConfig {
    ScaryCharacter scaryCharacter = ScaryCharacter::None;
    std::string nameCharacter;
    int index = 0;
    bool isLocked = false;
    ContentRef icon;
    ContentRef ImageCharacter;
    ContentRef roundIcon;
    std::vector<ContentRef> clip;
    std::vector<std::string> videoURL;
    bool isClone = false;
    // The loader sets asset from path once the script is loaded; with an empty path it skips the
    // character.
    AssetRef<QuestionAndAnswerAsset> questionAndAnswerAsset;
    ContentRef startCallSound;
};
ENGINE_JSON_FIELDS(CharacterConfig, scaryCharacter, nameCharacter, index, isLocked, icon, ImageCharacter, roundIcon,
                   clip, videoURL, isClone, questionAndAnswerAsset, startCallSound)
