#pragma once
// The timer chip of the sound player: a tap drops the option panel (Off, 15s, 30s, 45s, 60s)
// out of it with a bounce and a second tap folds it back; an option sets the seconds the
// player waits, silently, before its sound, and the chip's label shows them ("30s", "Off").

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/tween/Handle.h"
#include "ui/SetupBehaviour.h"

class DropdownTimer : public SetupBehaviour {
    ENGINE_TYPE("DropdownTimer")
public:
    // The option panel's open height and its vertical place while closed.
    static constexpr float DROPDOWNCONTENTHEIGHT = 250;
    static constexpr float DROPDOWNCONTENTORIGINPOSY = -60;
    static constexpr float kOpenPosY = -185;
    static constexpr int kOptions = 5;
    static constexpr int kSecondsPerOption = 15;

    bool isOpenDropdown = false;
    Engine::Ref<UI::RectTransform> dropdownContent;
    int valueDropdownTimer = 0;
    Engine::Ref<UI::Text> label;
    Engine::Ref<UI::RectTransform> arrow;

    int ValueDropdownTimer() const { return valueDropdownTimer; }

    virtual UI::RectTransform* GetArrow();
    virtual UI::RectTransform* GetDropdownContent();
    virtual UI::Text* GetLabel();
    virtual void ClickDropdown();
    virtual void CloseDropdown();
    virtual void OpenDropdown();
    // Moves the pivot without moving the rectangle.
    virtual void ChangePivot(UI::RectTransform* rectTransform, Engine::Vector2 newPivot);
    virtual void ClickDropdownOption(int option);

protected:
    void LoadComponents() override;

private:
    Tween::Handle arrowTurn_;
    Tween::Handle panelMove_;
    Tween::Handle panelSize_;
    Tween::Handle closedMark_;
};
