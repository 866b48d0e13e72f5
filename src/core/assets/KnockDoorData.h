#pragma once
// A door of the knock-door game, with the frames at which its video pauses and resumes.

#include <string>

#include "core/assets/ContentRef.h"
#include "platform/system/Json.h"

struct KnockDoorData {
    int Id = 0;
    std::string DoorName;
    bool isLocked = false;
    int FirstFrameToStop = 5;
    int SecondFrameToStop = 117;
    int SecondFrameToStart = 130;
    ContentRef VideoClip;
    ContentRef imageBackground;
    bool isClone = false;
    std::string urlToDowload;
};
ENGINE_JSON_FIELDS(KnockDoorData, Id, DoorName, isLocked, FirstFrameToStop, SecondFrameToStop, SecondFrameToStart,
                   VideoClip, imageBackground, isClone, urlToDowload)
