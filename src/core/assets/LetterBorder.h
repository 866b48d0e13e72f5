/*
 * Keeps the letter borders as plain values in list order, each pairing a border picture with an
 * icon.
 */
#pragma once
// The border choices of the Santa letter.

#include <string>
#include <vector>

#include "core/assets/ContentRef.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/system/Json.h"

struct LetterBorderItem {
    bool isLock = false;
    std::string id;
    ContentRef letterBoderSprite;
    ContentRef icon;
};
// The JSON keys follow the member spelling, so renaming letterBoderSprite also means changing the
// content files.
ENGINE_JSON_FIELDS(LetterBorderItem, isLock, id, letterBoderSprite, icon)

class LetterBorder : public Engine::ScriptableObject {
    ENGINE_TYPE("LetterBorder")
public:
    std::vector<LetterBorderItem> Data;
};
