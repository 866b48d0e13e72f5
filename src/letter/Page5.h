#pragma once
// The fifth page: the letter writes itself, then the child picks its border and moves on.

#include "letter/BorderList.h"
#include "letter/Letter.h"
#include "letter/PageDefault.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"

class Page5 : public PageDefault {
    ENGINE_TYPE("Page5")
public:
    Engine::Ref<UI::Button> nextButton;
    Engine::Ref<UI::Button> backButton;
    Engine::Ref<Letter> letter;
    Engine::Ref<BorderList> borderList;
    // The group of the next button, hidden while the letter is written.
    Engine::Ref<UI::CanvasGroup> nextButtonGroup;

    void OnInit() override;
    void OnShow() override;
    void FadeOutButton();

    void ClickNext();
    void ClickBack();
    bool OnBack() override;

private:
    bool Finished() const { return letter && letter->IsFinished(); }
};
