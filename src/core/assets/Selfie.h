#pragma once
// A picture that a character can send in the chat.

#include "core/assets/ContentRef.h"
#include "platform/system/Json.h"

struct Selfie {
    int index = 0;
    ContentRef selfieImage;
    bool isLocked = false;
};
ENGINE_JSON_FIELDS(Selfie, index, selfieImage, isLocked)
