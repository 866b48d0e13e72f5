/*
 * Sends the letter in stages: ClickSend passes the ad step, fades pageLetterCanvasGroup in over a
 * second and then starts the flight. ShowNextScreen is the way out once that is over. From the end
 * of the ad step until the page is next shown, seeding stays set and blocks both a second send and
 * the way back.
 */
#include "letter/Page6.h"

#include "audio/AudioManager.h"
#include "letter/Page5.h"
#include "letter/Page7.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

void Page6::OnInit() {
    Engine::Ref<Page6> self(this);
    if (backButton)
        backButton->onClick.AddListener(this, [self] {
            if (self) self->ClickBack();
        });
    if (sendButton)
        sendButton->onClick.AddListener(this, [self] {
            if (self) self->ClickSend();
        });
    // The base class calls the virtual OnHide, so Page6::OnHide already runs here.
    PageDefault::OnInit();
    if (envelopeList) envelopeList->SetupButtonData();
    ListenToSwipes(
        [self] {
            if (self && self->IsFullyShown()) self->ClickSend();
        },
        [self] {
            if (self && self->IsFullyShown()) self->ClickBack();
        });
    if (pageLetterCanvasGroup) {
        pageLetterCanvasGroup->SetAlpha(0);
        // The group lets touches through to what lies beneath it, even when faded in.
        pageLetterCanvasGroup->SetBlocksRaycasts(false);
    }
}

void Page6::OnShow() {
    step = 6;
    // Nothing else clears this flag, so without the reset a second visit could neither send nor go
    // back.
    seeding = false;
    isComplete = true;
    PageDefault::OnShow();
}

void Page6::OnHide() {
    PageDefault::OnHide();
    if (pageLetterCanvasGroup) {
        // A fade still running would raise the alpha again after it is set to 0.
        Tween::Kill(pageLetterCanvasGroup);
        pageLetterCanvasGroup->SetAlpha(0);
    }
}

void Page6::ClickSend() {
    if (seeding || !isShowing) return;
    AdThen("next", [this] {
        // The page may have changed while the ad step was under way, so both conditions are tested
        // again.
        if (seeding || !isShowing) return;
        seeding = true;
        // With no group to fade, the flight starts at once.
        if (!pageLetterCanvasGroup) {
            FlyLetterEffect();
            return;
        }
        Tween::Fade(pageLetterCanvasGroup, 1, 1)
            .SetUpdate(true)
            .OnComplete([this] { FlyLetterEffect(); })
            .SetLink(this);
    });
}

void Page6::FlyLetterEffect() {
    if (flyLetterAnim) flyLetterAnim->PlayAnim();
    AudioManager::Instance()->PlaySound(SoundType::FLyLetter);
}

void Page6::ShowNextScreen() {
    if (!isShowing) return;
    UIManager::Instance()->ShowScreen<Page7>();
    UIManager::Instance()->HideScreen<Page6>();
}

void Page6::ClickBack() {
    if (seeding) return;
    AdThen("back", [this] {
        if (seeding || !isShowing) return;
        OnClickBackButton();
        UIManager::Instance()->HideScreen<Page6>();
        UIManager::Instance()->ShowScreen<Page5>();
    });
}

bool Page6::OnBack() {
    if (!isShowing) return false;
    ClickBack();
    return true;
}
