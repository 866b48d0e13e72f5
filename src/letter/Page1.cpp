/*
 * Puts the typed name into the letter that Page5 holds, then moves on to Page2 or out of the
 * letter.
 */
#include "letter/Page1.h"

#include "audio/AudioManager.h"
#include "letter/LetterExit.h"
#include "letter/Page2.h"
#include "letter/Page5.h"
#include "ui/UIManager.h"

void Page1::OnShow() {
    step = 1;
    InputPage::OnShow();
}

void Page1::Store(const std::string& text) {
    // While the page or its letter is null, nothing is stored.
    if (Page5* page = LetterPage(); page && page->letter) page->letter->infoInput.name = text;
}

void Page1::GoNext() {
    AudioManager::Instance()->PlaySound(SoundType::CongratStep);
    UIManager::Instance()->HideScreen<Page1>();
    UIManager::Instance()->ShowScreen<Page2>();
}

void Page1::GoBack() {
    AudioManager::Instance()->PauseMusic();
    LetterExit::ToSantaTab();
}
