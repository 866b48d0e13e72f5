#pragma once
// The start screen of the letter: it starts a new letter (every page emptied), or goes back
// to the hub.

#include "core/screens/ScreenBase.h"
#include "letter/CurrentStep.h"
#include "platform/gui/Button.h"
#include "platform/tween/TweenAnimation.h"

class Home : public ScreenBase {
    ENGINE_TYPE("Home")
public:
    Engine::Ref<UI::Button> button;
    Engine::Ref<UI::Button> backButton;
    Engine::Ref<Tween::TweenAnimation> textAnimation;

    // The step dots, hidden while this screen shows.
    Engine::Ref<CurrentStep> currentStep;

    void OnInit() override;
    void OnShow() override;
    void ClickStart();
    void ClickBack();
    bool OnBack() override;

private:
    // Every page as for a new letter.
    void ReloadPages();
    bool leaving_ = false;
};
