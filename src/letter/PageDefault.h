#pragma once
// What every page of the letter shares: showing and hiding at once with its step dot, the
// shaking notice of an incomplete page, the next and back sounds, and the ad step that every
// page change goes through.

#include <functional>
#include <string>

#include "core/screens/ScreenBase.h"
#include "letter/CurrentStep.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"
#include "platform/tween/Sequence.h"

class PageDefault : public ScreenBase {
    ENGINE_TYPE("PageDefault")
public:
    // The page's number, 1 to 6.
    int step = 0;
    Engine::Ref<CurrentStep> currentStep;
    Tween::Sequence mSequence;
    // The page's input is valid.
    bool isComplete = false;
    Engine::Ref<UI::Text> tmpNotif;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    // Not complete: the notice; complete: the next sound.
    virtual void OnClickNextButton(const std::string& notificationText);
    virtual void ShowNotification(const std::string& notificationText);
    virtual void OnClickBackButton();

    // Whether the page shows in full: not fading, not hidden.
    bool IsFullyShown() const;

protected:
    // Asks the ad orchestrator for an interstitial at position, then runs done. While one ad
    // step of the page is under way, further presses of its buttons are let go.
    void AdThen(const std::string& position, std::function<void()> done);
    // Listens to the swipes of the scene: +1 runs forward, -1 backward.
    void ListenToSwipes(std::function<void()> forward, std::function<void()> backward);

private:
    bool adPending_ = false;
};
