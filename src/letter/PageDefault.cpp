/*
 * Holds the common behaviour that the letter pages build on. A page sets its step and then calls
 * OnShow here, and its button handlers wrap their screen change in AdThen. Swipes arrive over the
 * event bus and run the two callbacks the page gave to ListenToSwipes.
 */
#include "letter/PageDefault.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/RectTransform.h"
#include "platform/tween/Tween.h"

void PageDefault::OnInit() {
    // Pages start hidden; the call is virtual, so a derived OnHide runs as well.
    OnHide();
    if (tmpNotif) {
        Engine::Color color = tmpNotif->color();
        color.a = 0;
        tmpNotif->SetColor(color);
    }
}

void PageDefault::OnShow() {
    ScreenBase::OnShow();
    if (currentStep) currentStep->ShowCurrentStepNode(step);
}

void PageDefault::OnHide() {
    ScreenBase::OnHide();
    if (currentStep) currentStep->StopPenAnimation(step);
}

// The alpha must be exactly 1, so a page halfway through a fade, at 0.9 say, does not count.
bool PageDefault::IsFullyShown() const { return isShowing && cvGroup && cvGroup->alpha() == 1.f; }

void PageDefault::OnClickNextButton(const std::string& notificationText) {
    if (!isComplete) {
        ShowNotification(notificationText);
        return;
    }
    AudioManager::Instance()->PlaySound(SoundType::ClickNext);
    Engine::Log::Info("Next scene");
}

void PageDefault::ShowNotification(const std::string& notificationText) {
    if (!tmpNotif) return;
    // An earlier notice may still be running; it is stopped, and the scale put back to 1 in case
    // its shake was cut short.
    mSequence.Kill();
    UI::RectTransform* rect = UI::RectTransform::Of(tmpNotif->gameObject());
    rect->SetLocalScale({1, 1, 1});
    Engine::Ref<UI::Graphic> notice(tmpNotif.Get());
    tmpNotif->SetText(notificationText);
    // The three steps follow one another at 0.1 seconds each, so the notice is gone after about
    // 0.3 seconds.
    mSequence = Tween::NewSequence();
    mSequence.Append(Tween::Fade(notice, 1, 0.1f))
        .Append(Tween::ShakeScale(Engine::Ref<UI::RectTransform>(rect), 1, 0.1f, 10, 90, true))
        .Append(Tween::Fade(notice, 0, 0.1f));
    mSequence.SetUpdate(true).SetTarget(tmpNotif.Get());
}

void PageDefault::OnClickBackButton() {
    if (isShowing) AudioManager::Instance()->PlaySound(SoundType::ClickBack);
}

void PageDefault::AdThen(const std::string& position, std::function<void()> done) {
    if (adPending_) return;
    AdsManager* ads = AdsManager::instance.Get();
    if (!ads) {
        // Without an ads manager, done runs before AdThen returns.
        done();
        return;
    }
    adPending_ = true;
    Engine::Ref<PageDefault> self(this);
    ads->ShowAdUnit(
        [self, done = std::move(done)] {
            // done usually holds a bare pointer to the page, so it must not run once the page is
            // gone.
            if (!self) return;
            // Cleared before done runs, so that done may start an ad step of its own.
            self->adPending_ = false;
            done();
        },
        position, nullptr, false);
}

void PageDefault::ListenToSwipes(std::function<void()> forward, std::function<void()> backward) {
    EventDispatcher::Instance()->RegisterListener(
        EventID::SwitchPage,
        EventCallback([forward = std::move(forward), backward = std::move(backward)](const std::any& o) {
            // Gives null unless the event carries exactly an int; a direction of 0 runs neither
            // callback.
            const int* direction = std::any_cast<int>(&o);
            if (!direction) return;
            if (*direction > 0 && forward) forward();
            if (*direction < 0 && backward) backward();
        }).BoundTo(this));
}
