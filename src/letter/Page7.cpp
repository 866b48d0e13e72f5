/*
 * Plays the end of the journey in two parts. OnShow resets the card and starts the flight with its
 * bell, and FinishSend, called from outside, brings the card up two seconds after its sound.
 * ClickHome then leaves for the Santa tab, by way of an ad when there is an ads manager.
 */
#include "letter/Page7.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "letter/LetterExit.h"
#include "platform/tween/Tween.h"
#include "ui/UIManager.h"

void Page7::OnInit() {
    OnHide();
    Engine::Ref<Page7> self(this);
    if (homeButton)
        homeButton->onClick.AddListener(this, [self] {
            if (self) self->ClickHome();
        });
}

void Page7::OnShow() {
    ScreenBase::OnShow();
    if (currentStep) currentStep->SetVisible(false);
    leaving_ = false;
    if (endgameBG) endgameBG->SetActive(false);
    // A panel of zero size gives FinishSend something to grow from, also on a repeat visit.
    if (endgamePanel) endgamePanel->SetLocalScale({0, 0, 1});
    if (pageLetterAnim) {
        pageLetterAnim->OnShow();
        pageLetterAnim->ShowFlyingLetter();
    }
    if (flyLetterAnim) {
        flyLetterAnim->PlayAnim();
        // The bell rings one second before the flight ends: a 4 second flight rings at 3, and one
        // of 0.5 seconds rings at once, as the delay is kept from going below 0.
        Tween::DelayedCall(
            std::max(0.f, flyLetterAnim->GetDuration() - 1),
            [] { AudioManager::Instance()->PlaySound(SoundType::Bell); }, true)
            .SetLink(this);
    }
}

void Page7::OnHide() {
    ScreenBase::OnHide();
    if (pageLetterAnim) pageLetterAnim->OnHide();
}

void Page7::FinishSend() {
    if (!isShowing) return;
    AudioManager::Instance()->PlaySound(SoundType::CongratFinish);
    Tween::DelayedCall(
        2,
        [this] {
            if (endgameBG) endgameBG->SetActive(true);
            if (endgamePanel) Tween::Scale(endgamePanel, 1, 0.5f).SetEase(Tween::Ease::OutBack).SetUpdate(true);
            if (congratFx) congratFx->Play();
        },
        true)
        .SetLink(this);
}

void Page7::ClickHome() {
    if (leaving_ || !isShowing) return;
    // Set before the ad is asked for, so a second press meanwhile does nothing; the next OnShow
    // clears it.
    leaving_ = true;
    AudioManager::Instance()->PauseMusic();
    if (AdsManager* ads = AdsManager::instance.Get()) {
        ads->HideMRECs();
        ads->ShowAdUnit([] { LetterExit::ToSantaTab(); }, "back_home", nullptr, false);
        return;
    }
    LetterExit::ToSantaTab();
}

bool Page7::OnBack() {
    if (!isShowing) return false;
    // Only the card's home button leads out, once the card is up.
    if (endgameBG && endgameBG->activeSelf()) ClickHome();
    // The back press counts as handled even when the card is not up yet and nothing happens.
    return true;
}
