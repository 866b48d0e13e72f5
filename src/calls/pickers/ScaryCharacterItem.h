#pragma once
// A row that shows a character of the catalogue, locked until the user unlocks it with a
// rewarded ad. A pick chooses the character for the call and opens the request form.

#include <memory>

#include "calls/pickers/ScaryItem.h"
#include "core/assets/CharacterConfig.h"

class ScaryCharacterItem : public ScaryItem {
    ENGINE_TYPE("ScaryCharacterItem")
public:
    std::shared_ptr<CharacterConfig> config;

    // Shows the entry: picture, name, the lock as the user save has it; a clone shows no icon.
    virtual void OnInit(std::shared_ptr<CharacterConfig> data);
    void OnClickItemHandle() override;
    void OnBtnUnlock() override;

protected:
    static bool IsUnlocked(int characterIndex);
};
