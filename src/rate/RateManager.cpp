/*
 * Runs a rating sheet from the occasion that opens it to the review or feedback that follows.
 * ShowPopup counts calls and, on the chosen one, resets the view, slides the sheet in and listens
 * for the back key; a star then leads to ShowFeedback or, through the grown-up gate, to
 * LaunchReview. InitReview prepares the review at Start, and LaunchReview prepares it again when
 * nothing is ready. Show and hide share `sequence1`, so starting either kills the other; the
 * feedback view has `sequence2`.
 */
#include "rate/RateManager.h"

#include "ads/AdsManager.h"
#include "core/assets/SettingsAccess.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/gui/Button.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"
#include "platform/system/IIntents.h"
#include "platform/tween/Tween.h"
#include "services/AppIdentity.h"
#include "services/RemoteConfigControl.h"
#include "ui/GrownUpGate.h"

namespace Zeph::Rate {

namespace {

// The remote settings in force; their defaults before remote configuration has started.
int32_t LevelShowRate() { return RemoteConfigControl::instance ? RemoteConfigControl::instance->level_show_rate : 1; }
bool RateOffInCountry() {
    return RemoteConfigControl::instance ? RemoteConfigControl::instance->show_rate_off_country : false;
}

}  // namespace

// Records the laid-out positions before an animation moves them; ShowPopup, HidePopup and
// ResetFeedbackView work from them. `container` and `starRow` must be assigned by then, or the
// rest positions keep their defaults.
void RateManager::Awake() {
    if (UI::RectTransform* sheet = container.Get()) restY_ = sheet->anchoredPosition().y;
    if (UI::RectTransform* row = starRow.Get()) starRowRest_ = row->anchoredPosition();
}

void RateManager::Start() { initReview_ = StartCoroutine(InitReview(false)); }

void RateManager::OnDestroy() { StopListeningForBack(); }

// Drops an earlier registration first, so a second ShowPopup does not leave two handlers; a
// `backHandler_` of 0 means none is held.
void RateManager::ListenForBack() {
    StopListeningForBack();
    Engine::Ref<RateManager> self(this);
    backHandler_ = UI::Input::AddBackHandler([self] {
        RateManager* rate = self.Get();
        return rate && rate->TakeBack();
    });
}

void RateManager::StopListeningForBack() {
    UI::Input::RemoveBackHandler(backHandler_);
    backHandler_ = 0;
}

bool RateManager::TakeBack() {
    UI::Button* backdrop = btnBackdrop.Get();
    UI::RectTransform* area = backdrop ? UI::RectTransform::Of(backdrop->gameObject()) : nullptr;
    if (!IsShown() || !area) return false;
    // Whatever lies over the sheet (a full-screen ad, the grown-up gate) takes the key first.
    const Engine::Rect dimmed = area->WorldRect();
    // A point near the top of the backdrop, clear of the sheet: a backdrop 1920 high from y 0
    // gives y 1824, while the sheet reaches 852. The topmost object hit there must be this object
    // or a descendant of it, otherwise the key is left to others.
    const Engine::Vector2 above{dimmed.center().x, dimmed.y + dimmed.height * 0.95f};
    auto hits = UI::EventSystem::RaycastAllAt(UI::Screen::CanvasToScreen(above));
    Engine::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    for (Engine::GameObject* go = top; go; go = go->parent())
        if (go == gameObject()) {
            HidePopup();
            return true;
        }
    return false;
}

Engine::System::IInAppReview* RateManager::ReviewManager() {
    if (!_reviewManager) _reviewManager = Engine::Service<Engine::System::IInAppReview>::TryGet();
    return _reviewManager;
}

// Still true while the sheet slides out, since the canvas is disabled only when the hide sequence
// ends.
bool RateManager::IsShown() const {
    const UI::Canvas* c = canvas.Get();
    return c && c->enabled();
}

// With `force` false a failure just leaves `_playReviewInfo` as it was; with `force` true it opens
// the store page. A missing review service counts as a failure too.
Engine::IEnumerator RateManager::InitReview(bool force) {
    Engine::System::IInAppReview* review = ReviewManager();
    auto answer = std::make_shared<ReviewAnswer>();
    if (review) {
        // The callback gets a weak pointer because it can outlive this coroutine, whose frame owns
        // the answer; the raw pointer in the wait below is good for as long as that frame is.
        std::weak_ptr<ReviewAnswer> into = answer;
        review->RequestReviewFlow([into](Engine::System::Result<Engine::System::ReviewInfo> result) {
            auto target = into.lock();
            if (!target) return;  // the request was given up
            target->answered = true;
            if (result) target->info = result.value();
            else Engine::Log::Warning("The in-app review could not be prepared: {0}", result.error());
        });
        ReviewAnswer* waiting = answer.get();
        co_await Engine::WaitUntil([waiting] { return waiting->answered; });
    }
    if (answer->info) {
        _playReviewInfo = answer->info;
    } else if (force) {
        DirectlyOpen();
    }
}

Engine::IEnumerator RateManager::LaunchReview() {
    if (!_playReviewInfo) {
        // The request begun in Start may still be waiting; it is stopped so that only the new one
        // fills `_playReviewInfo`.
        StopCoroutine(initReview_);
        co_await InitReview(true);
        // Preparing failed: InitReview has sent the user to the store page already, and once
        // is enough even when that did not open either.
        if (!_playReviewInfo) co_return;
    }
    Engine::System::IInAppReview* review = ReviewManager();
    auto status = std::make_shared<std::optional<Engine::System::Status>>();
    std::weak_ptr<std::optional<Engine::System::Status>> into = status;
    review->LaunchReviewFlow(*_playReviewInfo, [into](Engine::System::Status result) {
        if (auto target = into.lock()) *target = std::move(result);
    });
    std::optional<Engine::System::Status>* waiting = status.get();
    co_await Engine::WaitUntil([waiting] { return waiting->has_value(); });
    // Used up by the launch whether it worked or not, so the next launch requests fresh info.
    _playReviewInfo.reset();
    if (!**status) {
        Engine::Log::Warning("The in-app review did not run: {0}", (*status)->error());
        DirectlyOpen();
    }
}

void RateManager::DirectlyOpen() {
    Engine::System::IIntents* intents = Engine::Service<Engine::System::IIntents>::TryGet();
    if (!intents) return;
    if (Engine::System::Status opened = intents->OpenStoreWebPage(AppIdentity::kApplicationIdentifier); !opened)
        Engine::Log::Error("The store page did not open: {0}", opened.error());
}

// The stored count starts at 1 and grows by one per call, shown or not, except where the country
// switch returns early. With `level_show_rate` at 3 the calls read 1, 2 and 3, and the third shows
// the sheet; while the setting stays 3, later calls are past it.
void RateManager::ShowPopup(bool reShow) {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->SetDone();
    if (RateOffInCountry()) return;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    const int occasion = store.GetInt(kDoneRateKey, 1);
    if (occasion == LevelShowRate()) {
        if (UI::CanvasGroup* group = canvasGroup.Get()) {
            group->SetBlocksRaycasts(true);
            group->SetAlpha(0);
        }
        // The sheet rises over the bottom ad slot: it holds the slot while it is up.
        if (AdsManager* ads = AdsManager::instance.Get()) ads->HoldBottomAds(this);
        reShowMrec = reShow;
        SetSubmitReady(false);
        SetStars(-1);
        showFB = false;
        ResetFeedbackView();
        if (UI::Canvas* c = canvas.Get()) c->SetEnabled(true);
        ListenForBack();
        // Starts one panel height below its rest: with rest 0 and height 852 the slide runs from
        // -852 to 0.
        if (UI::RectTransform* sheet = container.Get())
            sheet->SetAnchoredPosition({sheet->anchoredPosition().x, restY_ - panelHeight});
        sequence1.Kill();
        Engine::Ref<RateManager> self(this);
        Tween::Sequence show = Tween::NewSequence();
        show.Join(Tween::Fade(canvasGroup, 1, effectTime).SetEase(Tween::Ease::Linear));
        show.Join(Tween::AnchorPosY(container, restY_, effectTime).SetEase(Tween::Ease::Linear));
        // The backdrop starts to close the sheet only once the sheet is fully up, so a tap during
        // the slide has no effect. The old listener is removed first to avoid a double one.
        show.AppendCallback([self] {
            RateManager* rate = self.Get();
            if (!rate || !rate->btnBackdrop) return;
            rate->btnBackdrop->onClick.RemoveListener(rate->backdropListener_);
            rate->backdropListener_ = rate->btnBackdrop->onClick.AddListener(rate, [self] {
                if (RateManager* r = self.Get()) r->HidePopup();
            });
        });
        sequence1 = show.SetUpdate(true).SetLink(this);
    }
    store.SetInt(kDoneRateKey, occasion + 1);
}

// Taps are cut off at once, but disabling the canvas, releasing the bottom ads and showing the
// MRECs again wait for the end of the slide. Killing `sequence1` also cancels a show in progress,
// including its last step, which adds the backdrop listener.
void RateManager::HidePopup() {
    StopListeningForBack();
    if (UI::CanvasGroup* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
    if (UI::Button* backdrop = btnBackdrop.Get()) backdrop->onClick.RemoveAllListeners();
    backdropListener_ = 0;
    sequence1.Kill();
    Engine::Ref<RateManager> self(this);
    Tween::Sequence hide = Tween::NewSequence();
    hide.Join(Tween::AnchorPosY(container, restY_ - panelHeight, effectTime).SetEase(Tween::Ease::Linear));
    hide.Join(Tween::Fade(canvasGroup, 0, effectTime).SetEase(Tween::Ease::Linear));
    hide.AppendCallback([self] {
        RateManager* rate = self.Get();
        if (!rate) return;
        if (UI::Canvas* c = rate->canvas.Get()) c->SetEnabled(false);
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ReleaseBottomAds(rate);
        if (rate->reShowMrec) {
            if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowMRECsHandle();
            rate->reShowMrec = false;
        }
    });
    sequence1 = hide.SetUpdate(true).SetLink(this);
}

// Lights star 0 up to star `value`: 2 lights three, 4 all five, -1 none.
void RateManager::SetStars(int value) {
    for (size_t i = 0; i < starsOn.size(); ++i)
        if (Engine::GameObject* on = starsOn[i].Get()) on->SetActive(value >= static_cast<int>(i));
}

void RateManager::SetSubmitReady(bool ready) {
    if (Engine::GameObject* green = objSubmitGreen.Get()) green->SetActive(ready);
    if (Engine::GameObject* gray = objSubmitGray.Get()) gray->SetActive(!ready);
}

void RateManager::ResetFeedbackView() {
    // Stopped first, or a running tween would move the row and scale the feedback again after the
    // reset.
    sequence2.Kill();
    if (Engine::GameObject* feedback = feedbackObj.Get()) {
        if (auto* rt = feedback->GetComponent<UI::RectTransform>()) rt->SetLocalScale({0, 0, 1});
        feedback->SetActive(false);
    }
    if (Engine::GameObject* title = titleObject.Get()) title->SetActive(true);
    if (UI::RectTransform* row = starRow.Get()) row->SetAnchoredPosition(starRowRest_);
}

void RateManager::OnStarClick(int value) {
    SetSubmitReady(true);
    SetStars(value);
    if (value < 4) ShowFeedback();
    else RateAndReview();
}

void RateManager::ShowFeedback() {
    // A second low star only changes which stars are lit, as the view is already open; ShowPopup
    // clears the flag.
    if (showFB) return;
    showFB = true;
    Engine::GameObject* feedback = feedbackObj.Get();
    UI::RectTransform* feedbackRect = feedback ? feedback->GetComponent<UI::RectTransform>() : nullptr;
    // Shrunk before it is activated, so that it does not appear at full size ahead of its tween.
    if (feedbackRect) feedbackRect->SetLocalScale({0, 0, 1});
    if (feedback) feedback->SetActive(true);
    if (Engine::GameObject* title = titleObject.Get()) title->SetActive(false);
    sequence2.Kill();
    Tween::Sequence grow = Tween::NewSequence();
    if (starRow && topPoint)
        grow.Join(Tween::Move(starRow, topPoint->position(), effectTime).SetEase(Tween::Ease::Linear));
    if (feedbackRect)
        grow.Join(
            Tween::Scale(Engine::Ref<UI::RectTransform>(feedbackRect), 1.0f, effectTime).SetEase(Tween::Ease::Linear));
    sequence2 = grow.SetUpdate(true).SetLink(this);
}

void RateManager::RateAndReview() {
    // The review and the store page leave the app: a grown-up says yes first. Turned away,
    // the sheet stays as it is and another star may be chosen.
    Engine::Ref<RateManager> self(this);
    GrownUpGate::Ask([self] {
        RateManager* rate = self.Get();
        if (!rate) return;
        rate->launchReview_ = rate->StartCoroutine(rate->LaunchReview());
        rate->HidePopup();
    });
}

void RateManager::OnSubmit() {
    // The green face doubles as the record that a star was chosen: SetSubmitReady turns it on at a
    // star click and off at the next ShowPopup.
    if (Engine::GameObject* green = objSubmitGreen.Get(); green && green->activeSelf()) HidePopup();
}

}  // namespace Zeph::Rate
