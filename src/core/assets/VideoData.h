#pragma once
// A character or alphabet video, with the progress marks kept on the entry.

#include <cstdint>
#include <string>

#include "core/assets/ContentRef.h"
#include "platform/system/Json.h"

enum class GameMode : int32_t { abc_lore = 0, words = 1 };

struct VideoData {
    int index = 0;
    GameMode gameMode = GameMode::abc_lore;
    ContentRef coverImage;
    ContentRef AlfabitClips;
    std::string youtubeURL;
    bool isLock = false;
    bool isWatched = false;
    bool isPreview = false;
};
ENGINE_JSON_FIELDS(VideoData, index, gameMode, coverImage, AlfabitClips, youtubeURL, isLock, isWatched, isPreview)
