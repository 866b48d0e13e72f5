/*
 * Keeps one app-open ad loaded, offers it on request or on a resume, and fetches the next once it
 * has gone. LoadAd leads to OnLoaded, which keeps the ad or schedules a retry. ShowAdIfAvailable
 * hooks the ad's events and stores the caller's continuation, which OnAdClosed or
 * OnAdFailedToPresent later runs. A resume passes from OnApplicationPause through I_ResumeApp to
 * the same ShowAdIfAvailable, with the cover put up before and taken down after. Awake has to run
 * before LoadAd, since it supplies the ad unit id.
 */
#include "ads/AppOpenAdManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AppOpenAdsLoading.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "services/BuildSettings.h"
#include "services/RemoteConfigControl.h"

namespace {

// The main scene: once it is the active one, the cold start is over.
constexpr const char* kMainScene = "Game";
// The cover shows this long before the ad is asked for, and this long after it has gone.
constexpr float kCoverLead = 0.75f;

bool AdsDebug() {
    AdsManager* ads = AdsManager::instance.Get();
    return ads && ads->isDebug;
}

}  // namespace

void AppOpenAdManager::Awake() {
    // A duplicate leaves before it registers itself, so both services keep pointing at the first
    // manager.
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    if (const BuildSettings* build = Engine::Service<BuildSettings>::TryGet()) ID_TIER_1 = build->appOpenAdUnitId;
    Engine::Service<IAppOpenAdLink>::Provide(this);
    Engine::Service<IAppOpenAdLoader>::Provide(this);
}

// A continuation left by this run must never be called into by the next one.
void AppOpenAdManager::OnDestroy() {
    if (instance.Get() != this) return;
    if (Engine::Service<IAppOpenAdLink>::TryGet() == this) Engine::Service<IAppOpenAdLink>::Provide(nullptr);
    if (Engine::Service<IAppOpenAdLoader>::TryGet() == this) Engine::Service<IAppOpenAdLoader>::Provide(nullptr);
    actionFullAds = nullptr;
    adEvents_.clear();
    instance.Reset();
}

void AppOpenAdManager::MarkFirstLoad() {
    if (firstLoadAd) return;
    // Set before the event is raised, so a handler that reads FIRSTLOADAD sees true and a nested
    // call cannot raise it twice.
    firstLoadAd = true;
    OnFirstLoadAd.Raise();
}

void AppOpenAdManager::NoAdsThisRun() { MarkFirstLoad(); }

void AppOpenAdManager::LoadAd() {
    // One ad and one request at most: a retry that fires after another load has started or
    // succeeded ends here.
    if (ad || loading_) return;
    Sdk::IMobileAds* sdk = Engine::Service<Sdk::IMobileAds>::TryGet();
    if (!sdk || AdsDebug() || ID_TIER_1.empty()) {
        // Nothing to load from: the answer is in at once, so nobody waits for it.
        MarkFirstLoad();
        return;
    }
    Engine::Log::Info("------------------------App open ad is loading...");
    loading_ = true;
    // The SDK may answer after this object is gone, so the callback holds a Ref and checks it.
    Engine::Ref<AppOpenAdManager> self(this);
    sdk->LoadAppOpenAd(ID_TIER_1, Sdk::ScreenOrientation::Portrait, Sdk::AdRequest{},
                       [self](std::shared_ptr<Sdk::IAppOpenAd> loaded, std::optional<Sdk::LoadAdError> error) {
                           if (auto* manager = self.Get()) manager->OnLoaded(std::move(loaded), error);
                       });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<Sdk::IAppOpenAd> loaded, const std::optional<Sdk::LoadAdError>& error) {
    loading_ = false;
    if (error || !loaded) {
        Engine::Log::Info("======Failed to load the ad. (reason: {0})", error ? error->GetMessage() : "no ad");
        ++tierIndex;
        // tierIndex was raised just above, so from its initial 1 the failures wait 2^2 = 4 s, then
        // 8, 16, 32 and at most 64 s. OnHandleAdClose resets it to 0, so the first failure after a
        // shown ad waits 2 s.
        float wait = static_cast<float>(std::pow(2.0, std::min(6, std::max(tierIndex, 0))));
        StartCoroutine(I_Retry(wait));
        // A failure also counts as an answer, so whoever waits for the first load is not held up
        // by the retries.
        MarkFirstLoad();
        return;
    }
    Engine::Log::Info("-======App open ad is loaded.");
    ad = std::move(loaded);
    tierIndex = 1;
    actionFullAds = nullptr;
    MarkFirstLoad();
}

Engine::IEnumerator AppOpenAdManager::I_Retry(float seconds) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    LoadAd();
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> actionDone) {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    bool allowed = !AdsDebug() && remote && remote->open_ad_on_off;
    // A refused request still runs the continuation, at once, so the caller goes on whether or not
    // an ad shows. A missing remote config refuses as well.
    if (!allowed || !ad || isShowingAd || !doneAOAInterval) {
        if (actionDone) Engine::Guard("app-open actionDone", actionDone);
        return;
    }
    std::shared_ptr<Sdk::IAppOpenAd> shown = ad;
    Subscribe(*shown);
    // Not left empty even without a caller's action: OnHandleAdClose returns early on an empty one
    // and would not bring the bottom ads back.
    actionFullAds = actionDone ? std::move(actionDone) : [] {};
    if (!isStart) {
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ClearAllAdsBeforeShowAOA();
    }
    shown->Show();
}

void AppOpenAdManager::Subscribe(Sdk::IAppOpenAd& shown) {
    adEvents_.clear();
    adEvents_.emplace_back(
        shown.OnAdFullScreenContentOpened.Subscribe(this, [this] { Later([this] { OnAdOpened(); }); }));
    adEvents_.emplace_back(
        shown.OnAdFullScreenContentClosed.Subscribe(this, [this] { Later([this] { OnAdClosed(); }); }));
    adEvents_.emplace_back(shown.OnAdFullScreenContentFailed.Subscribe(
        this, [this](const Sdk::AdError& error) { Later([this, error] { OnAdFailedToPresent(error); }); }));
    // The paid event comes as the ad opens: the continuation waits for the ad to go.
    adEvents_.emplace_back(shown.OnAdPaid.Subscribe(this, [](const Sdk::AdValue& value) {
        Engine::Log::Info("App open ad paid {0} {1}.", value.Value, value.CurrencyCode);
    }));
}

void AppOpenAdManager::Later(std::function<void()> work) {
    Engine::Ref<AppOpenAdManager> self(this);
    Engine::MainThreadDispatcher::Post([self, work = std::move(work)] {
        // The work captures a bare this, so it runs only if the manager still exists when the
        // dispatcher gets to it.
        if (self) work();
    });
}

void AppOpenAdManager::OnAdOpened() {
    Engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAdClosed() {
    // The order matters: the interval is started and the spent ad dropped before the continuation
    // runs, so a request for an ad from there is refused. LoadAd comes after the drop because it
    // returns early while an ad is held.
    SetAdsInterval();
    ad = nullptr;
    isShowingAd = false;
    adEvents_.clear();
    OnHandleAdClose();
    LoadAd();
}

void AppOpenAdManager::OnAdFailedToPresent(const Sdk::AdError& error) {
    Engine::Log::Info("App open ad failed to present: {0}", error.GetMessage());
    SetAdsInterval();
    ad = nullptr;
    isShowingAd = false;
    adEvents_.clear();
    OnHandleAdClose();
    LoadAd();
}

void AppOpenAdManager::OnHandleAdClose() {
    if (!actionFullAds) return;
    tierIndex = 0;
    if (!isStart) {
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowCurrentAdsAfterAOAHide();
    }
    // Taken out first: the continuation may show the next ad.
    auto action = std::move(actionFullAds);
    actionFullAds = nullptr;
    Engine::Guard("app-open actionDone", action);
}

void AppOpenAdManager::SetAdsInterval() {
    doneAOAInterval = false;
    // A new interval replaces a running one: the wait counts from the latest ad.
    if (interval_.IsRunning()) StopCoroutine(interval_);
    interval_ = StartCoroutine(I_AdsInterval());
}

Engine::IEnumerator AppOpenAdManager::I_AdsInterval() {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    // Read when the interval starts, so a changed setting applies from the next ad on. With 30, a
    // return 20 s after the last ad earns none.
    float capping = remote ? static_cast<float>(remote->open_ad_capping_time) : 0.0f;
    co_await Engine::WaitForSecondsRealtime(capping);
    doneAOAInterval = true;
}

void AppOpenAdManager::Update() {
    if (!isStart) return;
    Engine::Scene* active = Engine::SceneManager::GetActiveScene();
    if (active && active->name() == kMainScene) isStart = false;
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // The return from another app the user was handed to is not a return to the app.
    bool fromOtherApp = handedOver_;
    // Used up by this one resume even when another check below refuses it, so the next resume is
    // judged afresh.
    handedOver_ = false;
    if (fromOtherApp || !ConfigResumeApp || ResumeFromAds || isStart || !doneAOAInterval) return;
    if (AppOpenAdsLoading* loading = AppOpenAdsLoading::Instance()) loading->ShowLoad(true);
    StartCoroutine(I_ResumeApp());
}

Engine::IEnumerator AppOpenAdManager::I_ResumeApp() {
    co_await Engine::WaitForSecondsRealtime(kCoverLead);
    Engine::Ref<AppOpenAdManager> self(this);
    // Whether the ad closes, fails or is refused, the continuation takes the cover down. With no
    // ad loaded the cover stays about 0.75 + 0.75 = 1.5 s in all; with one it stays until 0.75 s
    // after the ad has gone.
    ShowAdIfAvailable([self] {
        if (auto* manager = self.Get()) manager->StartCoroutine(manager->I_HideCover());
    });
}

Engine::IEnumerator AppOpenAdManager::I_HideCover() {
    co_await Engine::WaitForSecondsRealtime(kCoverLead);
    if (AppOpenAdsLoading* loading = AppOpenAdsLoading::Instance()) loading->ShowLoad(false);
}
