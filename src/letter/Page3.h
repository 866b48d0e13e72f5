#pragma once
// The third page: was the child naughty or nice this year? One of the two must be chosen.

#include "letter/PageDefault.h"
#include "letter/SwitchButton.h"
#include "platform/gui/Button.h"
#include "platform/tween/TweenAnimation.h"

class Page3 : public PageDefault {
    ENGINE_TYPE("Page3")
public:
    static constexpr const char* INCOMPLETETEXT = "Let Mr.Santa known about you";

    Engine::Ref<UI::Button> nextButton;
    Engine::Ref<UI::Button> backButton;
    Engine::Ref<SwitchButton> naughtyBtn;
    Engine::Ref<SwitchButton> niceBtn;
    Engine::Ref<Tween::TweenAnimation> nextAttention;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    bool OnBack() override;

    void ChooseNaughty();
    void ChooseNice();
    // Nothing chosen: a new letter asks again.
    void ResetChoice();

    void ClickNext();
    void ClickBack();

private:
    void Chosen();
    // Which was chosen, while the page is complete.
    bool naughty_ = false;
};
