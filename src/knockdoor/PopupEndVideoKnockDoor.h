#pragma once
// The card shown when a door video has played to its end: replay the door, the next door, or
// back home. Each action first offers an interstitial; the first one tapped while the card is
// open claims it, so a second tap (while the first waits for its ad) does nothing.

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Handle.h"
#include "ui/UIBase.h"

class KnockDoorScreen;

class PopupEndVideoKnockDoor : public UIBase {
    ENGINE_TYPE("PopupEndVideoKnockDoor")
public:
    Engine::Ref<KnockDoorScreen> knockDoorScreen;
    // An action was tapped since the card opened.
    bool isAlreadyClicked = false;

    void Open() override;
    void Close() override;
    virtual void ClickReplay();
    virtual void ClickNextDoor();
    // The card's back button: closes the card and goes home.
    void PhysicalBack() override;

protected:
    void LoadComponents() override;

private:
    // Claims the card for the action tapped; false when another one has it.
    bool TakeAction();
    void HideNotice();
    Engine::IEnumerator ClosePopup();

    Tween::Handle fade_;
};
