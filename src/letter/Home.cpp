/*
 * Runs the start screen, from which a letter is begun or left. OnInit wires the two buttons and
 * runs OnShow, which hides the step dots and resets the pages' data, so a letter starts empty. The
 * start button hands over to Page1; the back button and the system's back both go through
 * ClickBack to the hub.
 */
#include "letter/Home.h"

#include "audio/AudioManager.h"
#include "core/framework/EventDispatcher.h"
#include "letter/LetterExit.h"
#include "letter/Page1.h"
#include "letter/Page2.h"
#include "letter/Page3.h"
#include "letter/Page4.h"
#include "letter/Page5.h"
#include "ui/UIManager.h"

void Home::OnInit() {
    Engine::Ref<Home> self(this);
    if (button)
        button->onClick.AddListener(this, [self] {
            if (self) self->ClickStart();
        });
    if (backButton)
        backButton->onClick.AddListener(this, [self] {
            if (self) self->ClickBack();
        });
    OnShow();
}

void Home::OnShow() {
    ScreenBase::OnShow();
    // The dots are shared with the numbered pages, so this screen has to switch them off itself.
    if (currentStep) currentStep->SetVisible(false);
    if (textAnimation) textAnimation->Restart();
    ReloadPages();
}

void Home::ReloadPages() {
    UIManager* ui = UIManager::Instance();
    for (InputPage* page :
         {static_cast<InputPage*>(ui->GetScreen<Page1>()), static_cast<InputPage*>(ui->GetScreen<Page2>()),
          static_cast<InputPage*>(ui->GetScreen<Page4>())})
        if (page) page->ClearInput();
    if (Page3* page = ui->GetScreen<Page3>()) page->ResetChoice();
    // Page5 has no field of its own to clear: the letter's answers lie in infoInput, and a fresh
    // CustomInformation replaces them all at once.
    if (Page5* page = ui->GetScreen<Page5>(); page && page->letter) page->letter->infoInput = CustomInformation{};
    // The wish page shows in full again for the new letter.
    EventDispatcher::Instance()->PostEvent(EventID::ResetOriginAlpha);
}

void Home::ClickStart() {
    if (!isShowing) return;
    AudioManager::Instance()->PlaySound(SoundType::ClickNext);
    UIManager::Instance()->HideScreen<Home>();
    UIManager::Instance()->ShowScreen<Page1>();
}

void Home::ClickBack() {
    // leaving_ is set once and not cleared here, so further presses while the scene changes
    // neither repeat the sound nor load it again.
    if (leaving_ || !isShowing) return;
    leaving_ = true;
    AudioManager::Instance()->PlaySound(SoundType::ClickBack);
    LetterExit::ToSantaTab();
}

bool Home::OnBack() {
    if (!isShowing) return false;
    ClickBack();
    return true;
}
