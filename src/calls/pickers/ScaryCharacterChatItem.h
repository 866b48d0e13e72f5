#pragma once
// A row of the chat list: the round picture, the name and the lock all sit on its first child
// (the card). A pick offers a second interstitial ("chat_select") and opens the chat with the
// character.

#include "calls/pickers/ScaryCharacterItem.h"
#include "core/assets/ScaryCharacter.h"

class ScaryCharacterChatItem : public ScaryCharacterItem {
    ENGINE_TYPE("ScaryCharacterChatItem")
public:
    ScaryCharacter scaryCharacter = ScaryCharacter::None;

    UI::Text* GetTextName() override;
    Engine::GameObject* GetLockObj() override;
    UI::Image* GetImageIcon() override;
    Engine::GameObject* GetIcon() override;
    void OnInit(std::shared_ptr<CharacterConfig> data) override;
    void OnClickItemHandle() override;

private:
    Engine::GameObject* Card() const;
};
