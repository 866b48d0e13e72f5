#include "letter/Page4.h"

#include "audio/AudioManager.h"
#include "core/framework/EventDispatcher.h"
#include "letter/Page3.h"
#include "letter/Page5.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

void Page4::OnShow() {
    step = 4;
    InputPage::OnShow();
    letterWriting = false;
    leaving_ = false;
    if (nextButton) nextButton->SetInteractable(true);
}

void Page4::Store(const std::string& text) {
    if (Page5* page = LetterPage(); page && page->letter) page->letter->infoInput.wish = text;
}

void Page4::GoNext() {
    // A second press during the fade changes nothing: the page is on its way out.
    if (leaving_) return;
    leaving_ = true;
    EventDispatcher::Instance()->PostEvent(EventID::FadeOutUI);
    Tween::DelayedCall(
        1, [this] { ToLetter(); }, true)
        .SetLink(this);
}

void Page4::ToLetter() {
    if (!isShowing) return;
    UIManager* ui = UIManager::Instance();
    ui->HideScreen<Page4>();
    Page5* page = ui->GetScreen<Page5>();
    if (page && page->letter && !letterWriting) page->letter->WriteDownLetter();
    letterWriting = true;
    if (page) page->FadeOutButton();
    ui->ShowScreen<Page5>();
}

void Page4::GoBack() {
    // On its way to the letter the page goes nowhere else.
    if (leaving_) return;
    UIManager::Instance()->HideScreen<Page4>();
    UIManager::Instance()->ShowScreen<Page3>();
    AudioManager::Instance()->PlaySound(SoundType::CongratStep);
}
