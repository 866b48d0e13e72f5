#pragma once
// A row of the call list: a pick goes to the request form only when the character's call clip
// is available; otherwise the please-wait notice shows and the list stays.

#include "calls/pickers/ScaryCharacterItem.h"

class ScaryCharacterCallItem : public ScaryCharacterItem {
    ENGINE_TYPE("ScaryCharacterCallItem")
public:
    void OnClickItemHandle() override;
};
