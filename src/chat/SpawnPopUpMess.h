#pragma once
// The new-message popup: a rounded card with a character's round picture, name and one line
// of its chat script, sliding in from the top and out again about a second later. A tap opens
// that character's chat with the line already in the conversation (after an ad step); a drag
// sends the card away. The hub offers it every 8 s over the calm screens.

#include <string>

#include "core/assets/ScaryCharacter.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/UIBase.h"

class SpawnPopUpMess : public UIBase, public UI::IBeginDragHandler, public UI::IDragHandler {
    ENGINE_TYPE("SpawnPopUpMess")
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kShownSeconds = 1;

    Engine::Ref<UI::Text> textMess;
    Engine::Ref<ButtonBase> acceptButton;
    std::string currentString;
    Engine::Ref<UI::Image> avatar;
    ScaryCharacter currentScaryCharacter = ScaryCharacter::None;
    // Where the card rests when shown and when hidden.
    Engine::Ref<UI::RectTransform> spawnPoint;
    Engine::Ref<UI::RectTransform> closePoint;
    bool canDrag = false;
    // A line is loaded and not yet dismissed.
    bool hasChar = false;
    // The character's name on the card.
    Engine::Ref<UI::Text> textName;

    // Draws a character and a line of its script; nothing is loaded when the character has no
    // script or the script no line.
    void Init();
    // What the hub calls every 8 s over the calm screens: a new line is drawn (Init) and, when
    // there is one, the card slides in and goes again after about a second.
    void Open() override;
    void Close() override;
    void AutoClose();
    // The tap: acts once per card.
    void OpenChat();
    virtual void AddMessToDictionary(const std::string& mess, bool isBot);
    void OnBeginDrag(UI::PointerEventData& eventData) override;
    void OnDrag(UI::PointerEventData& eventData) override;

protected:
    void Start() override;
    void LoadComponents() override;

private:
    void Show();
    void MoveTo(const Engine::Ref<UI::RectTransform>& point);

    Engine::Ref<UI::RectTransform> card_;
};
