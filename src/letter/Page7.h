#pragma once
// The sent page: the letter flies across the night sky, the bell rings, and the
// congratulation card with its home button comes up.

#include "core/screens/ScreenBase.h"
#include "letter/CurrentStep.h"
#include "letter/FlyLetterAnim.h"
#include "letter/PageLetterAnim.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Button.h"
#include "platform/gui/ParticleSystem.h"
#include "platform/gui/RectTransform.h"

class Page7 : public ScreenBase {
    ENGINE_TYPE("Page7")
public:
    Engine::Ref<UI::Button> homeButton;
    Engine::Ref<FlyLetterAnim> flyLetterAnim;
    Engine::Ref<UI::ParticleSystem> congratFx;
    Engine::Ref<Engine::GameObject> endgameBG;
    Engine::Ref<UI::RectTransform> endgamePanel;
    // The sky the letter flies in.
    Engine::Ref<PageLetterAnim> pageLetterAnim;

    // The step dots, hidden while this screen shows.
    Engine::Ref<CurrentStep> currentStep;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    // The flight has ended: the congratulation.
    void FinishSend();
    void ClickHome();
    bool OnBack() override;

private:
    bool leaving_ = false;
};
