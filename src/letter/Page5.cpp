/*
 * Runs the page that shows the letter, with buttons and swipes both ending in ClickNext or
 * ClickBack. Each of these passes through the ad step before any screen changes, and tests the
 * page again afterwards because it may have been hidden in the meantime. Neither way leaves the
 * page until the letter is finished.
 */
#include "letter/Page5.h"

#include "audio/AudioManager.h"
#include "core/framework/EventDispatcher.h"
#include "letter/Page4.h"
#include "letter/Page6.h"
#include "ui/UIManager.h"

void Page5::OnInit() {
    PageDefault::OnInit();
    if (borderList) borderList->OnInit();
    Engine::Ref<Page5> self(this);
    if (nextButton)
        nextButton->onClick.AddListener(this, [self] {
            if (self) self->ClickNext();
        });
    if (backButton)
        backButton->onClick.AddListener(this, [self] {
            if (self) self->ClickBack();
        });
    ListenToSwipes(
        [self] {
            // The swipe event goes to every listening page, so this test lets only the page in
            // full view act on it.
            if (self && self->Finished() && self->IsFullyShown()) self->ClickNext();
        },
        [self] {
            if (self && self->Finished() && self->IsFullyShown()) self->ClickBack();
        });
}

void Page5::OnShow() {
    // Must be set before PageDefault::OnShow, which hands it to the step dots.
    step = 5;
    // A letter still being written keeps its button off until it is done; a finished one
    // (the child came back from the envelopes) stays finished.
    PageDefault::OnShow();
    isComplete = true;
}

void Page5::FadeOutButton() {
    if (nextButtonGroup) nextButtonGroup->SetAlpha(0);
}

void Page5::ClickNext() {
    // Tested before the ad step too, so that a press that cannot move on asks for no ad.
    if (!isShowing || !Finished()) return;
    AdThen("next", [this] {
        if (!isShowing) return;
        AudioManager::Instance()->PlaySound(SoundType::CongratStep);
        AudioManager::Instance()->PlaySound(SoundType::ClickNext);
        UIManager::Instance()->HideScreen<Page5>();
        UIManager::Instance()->ShowScreen<Page6>();
    });
}

void Page5::ClickBack() {
    AdThen("back", [this] {
        OnClickBackButton();
        if (!isShowing || !Finished()) return;
        // Finished() has already ruled out a null letter.
        letter->OnClickBack();
        EventDispatcher::Instance()->PostEvent(EventID::ResetOriginAlpha);
        UIManager::Instance()->HideScreen<Page5>();
        UIManager::Instance()->ShowScreen<Page4>();
    });
}

bool Page5::OnBack() {
    if (!isShowing) return false;
    ClickBack();
    return true;
}
