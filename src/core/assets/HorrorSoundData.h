/*
 * Plain record of one sound, with its picture and audio held as content references.
 */
#pragma once
// A prank sound of the sound board.

#include <string>

#include "core/assets/ContentRef.h"
#include "platform/system/Json.h"

struct HorrorSoundData {
    int Id = 0;
    std::string SoundName;
    ContentRef imageBackground;
    bool isClone = false;
    bool isLocked = false;
    ContentRef AudioClip;
};
// A field left out of this list takes no part in the JSON conversion.
ENGINE_JSON_FIELDS(HorrorSoundData, Id, SoundName, imageBackground, isClone, isLocked, AudioClip)
