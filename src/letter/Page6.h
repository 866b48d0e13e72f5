#pragma once
// The sixth page: the child picks an envelope and sends the letter, which flies away.

#include "letter/EnvelopeList.h"
#include "letter/FlyLetterAnim.h"
#include "letter/PageDefault.h"
#include "platform/gui/Button.h"
#include "platform/gui/CanvasGroup.h"

class Page6 : public PageDefault {
    ENGINE_TYPE("Page6")
public:
    Engine::Ref<UI::Button> sendButton;
    Engine::Ref<UI::Button> backButton;
    Engine::Ref<EnvelopeList> envelopeList;
    Engine::Ref<FlyLetterAnim> flyLetterAnim;
    Engine::Ref<UI::CanvasGroup> pageLetterCanvasGroup;
    // Sending is on its way.
    bool seeding = false;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    void ClickSend();
    void ClickBack();
    bool OnBack() override;
    // The flight is over: on to the sent page.
    void ShowNextScreen();

private:
    void FlyLetterEffect();
};
