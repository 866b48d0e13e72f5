/*
 * Runs the app's mediation ads: it starts the SDK, loads and retries interstitials and rewarded
 * ads, and shows a banner or an MREC in the bottom slot. Start leads to StartSdk, whose
 * initialized event sets up the formats; from then on network events drive the handlers, while
 * screens call the Show methods. A continuation waits in a static slot while its full-screen ad is
 * up, and an empty slot means nothing is pending. Interstitials also depend on a stored mark and
 * on doneAdsInterval, which a delayed coroutine reopens. isDebug must be settled before Start,
 * because it decides whether the SDK is started at all.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/GoogleMobileAdsManager.h"
#include "ads/IAppOpenAdLink.h"
#include "ads/IBottomAdRotation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/gui/Screen.h"
#include "platform/sdk/BottomAdSize.h"
#include "platform/sdk/IAttribution.h"
#include "platform/system/IReachability.h"
#include "platform/system/ISettingsStore.h"
#include "platform/system/IToast.h"
#include "services/AdRevenueReport.h"
#include "services/AnalyticsManager.h"
#include "services/BuildSettings.h"
#include "services/RemoteConfigControl.h"

namespace {

// These names are persisted on the device, so renaming one loses what existing installs have
// stored. The first three are tested by presence, whatever their value; the last is read as an
// integer.
constexpr const char* kDoneAdsKey = "done_ads";
constexpr const char* kFirstUseKey = "first_use";
constexpr const char* kShowRateKey = "show_rate";
constexpr const char* kNoAdsKey = "Noads";

// Start turns isDebug on when no SDK is registered, which is why many methods below test isDebug
// before they reach for this service.
Sdk::IMediationAds& Mediation() { return Engine::Service<Sdk::IMediationAds>::Get(); }
Engine::System::ISettingsStore& Store() { return Engine::Service<Engine::System::ISettingsStore>::Get(); }
// The remote settings are read at each use, so a fetch that lands later takes effect at once.
RemoteConfigControl& Remote() { return *RemoteConfigControl::instance; }

// Attribution is bookkeeping: a failing SDK must never change what the user sees, nor keep a
// transition from happening.
void SendAttribution(const char* name) {
    // The service lookup sits inside the guarded call as well, so a failure there is covered just
    // like one in SendEvent.
    Engine::Guard(std::string("attribution event ") + name,
                  [name] { Engine::Service<Sdk::IAttribution>::Get().SendEvent(name); });
}

// Analytics is optional: without an instance the event is dropped.
void LogAdEvent(const std::string& name, const std::string& placement, const std::string& error = "") {
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogAdsEvent(name, placement, error);
}

// Raised just before a full-screen ad is shown and lowered again in the hidden handlers. Without a
// registered link the call does nothing.
void SetResumeFromAds(bool value) {
    if (auto* link = Engine::Service<IAppOpenAdLink>::TryGet()) link->SetResumeFromAds(value);
}

// May be null, so callers test the result at each use.
IBottomAdRotation* Rotation() { return Engine::Service<IBottomAdRotation>::TryGet(); }

void ReportRevenue(const Sdk::MediationAdInfo& info) { AdRevenueReport::ForMediationAd(info).Send(); }

using ErrorHandler = std::function<void(const Sdk::MediationErrorInfo&)>;

// Loaded, load failed and revenue paid: the events every format of the network has. Earlier
// subscriptions of the format are cut, so starting the SDK again never doubles a handler.
template <class Events>
void SubscribeLoadEvents(Events& events, std::vector<Engine::ScopedConnection>& out, std::function<void()> loaded,
                         ErrorHandler loadFailed) {
    // Has to come before the format's other subscriptions: SubscribeShowEvents and the reward
    // handler append to the same vector, and clearing it after them would cut them off.
    out.clear();
    // The callbacks are moved into the lambdas, so the subscription owns them after this function
    // has returned.
    out.emplace_back(events.OnAdLoaded.Subscribe(
        [loaded = std::move(loaded)](const std::string&, const Sdk::MediationAdInfo&) { loaded(); }));
    out.emplace_back(events.OnAdLoadFailed.Subscribe(
        [loadFailed = std::move(loadFailed)](const std::string&, const Sdk::MediationErrorInfo& e) { loadFailed(e); }));
    out.emplace_back(events.OnAdRevenuePaid.Subscribe(
        [](const std::string&, const Sdk::MediationAdInfo& info) { ReportRevenue(info); }));
}

// The rest of a full-screen ad's life on screen.
void SubscribeShowEvents(Sdk::MediationFullscreenEvents& events, std::vector<Engine::ScopedConnection>& out,
                         std::function<void()> displayed, ErrorHandler displayFailed, std::function<void()> clicked,
                         std::function<void()> hidden) {
    // Appends without clearing, so SubscribeLoadEvents must already have run on the same vector.
    out.emplace_back(events.OnAdDisplayed.Subscribe(
        [displayed = std::move(displayed)](const std::string&, const Sdk::MediationAdInfo&) { displayed(); }));
    out.emplace_back(events.OnAdDisplayFailed.Subscribe(
        [displayFailed = std::move(displayFailed)](const std::string&, const Sdk::MediationErrorInfo& e,
                                                   const Sdk::MediationAdInfo&) { displayFailed(e); }));
    out.emplace_back(events.OnAdClicked.Subscribe(
        [clicked = std::move(clicked)](const std::string&, const Sdk::MediationAdInfo&) { clicked(); }));
    out.emplace_back(events.OnAdHidden.Subscribe(
        [hidden = std::move(hidden)](const std::string&, const Sdk::MediationAdInfo&) { hidden(); }));
}

// Takes the pending callback out before running it: the callback may start the next request,
// which must find the slot free, and one that throws must not skip the steps after it.
void RunAndClear(std::function<void()>& slot, const char* what) {
    // An empty slot is normal, for instance when a reward has already been paid, and makes the
    // call a no-op.
    if (!slot) return;
    auto action = std::move(slot);
    // A moved-from std::function has an unspecified state, so the slot is emptied explicitly; the
    // tests for a pending ad rely on it.
    slot = nullptr;
    Engine::Guard(what, action);
}

}  // namespace

void AdsManager::SetDebugBuild(bool debug) { debugBuild_ = debug; }
bool AdsManager::DebugBuild() { return debugBuild_; }

// Doubles with each failure and is clamped at both ends: 0 or less gives 1 s, 1 gives 2 s, 3 gives
// 8 s, and 6 or more gives 64 s. The callers raise their counter first, so the first failure waits
// 2 s.
float AdsManager::RetryDelay(int32_t failures) {
    return static_cast<float>(std::pow(2.0, std::min(6, std::max(failures, 0))));
}

void AdsManager::Awake() {
    // A duplicate leaves before it touches the shared state, and takes its whole game object with
    // it.
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    // The sources of debug mode are or-ed together, here and below: once one has switched it on, a
    // later one cannot switch it off.
    isDebug = isDebug || debugBuild_;
    const BuildSettings* build = Engine::Service<BuildSettings>::TryGet();
    if (!build) {
        // Without unit ids there is nothing to ask the network for: every request completes
        // at once, as in a debug build.
        if (!isDebug) Engine::Log::Error("AdsManager: no build settings, no ads will show");
        isDebug = true;
        return;
    }
    isDebug = isDebug || build->adsDebug;
    // Copied here because Start hands the key to the SDK and the format set-up uses the unit ids.
    MaxSdkKey = build->mediationSdkKey;
    InterstitialAdUnitId = build->interstitialAdUnitId;
    RewardedAdUnitId = build->rewardedAdUnitId;
    BannerAdUnitId = build->bannerAdUnitId;
    MrecAdUnitId = build->mrecAdUnitId;
}

// The SDK starts in Start rather than Awake so that whoever builds the boot scene can still
// switch the component to debug right after creating it.
void AdsManager::Start() {
    // The instance test keeps a duplicate from starting the SDK a second time.
    if (instance.Get() != this || isDebug) return;
    if (!Engine::Service<Sdk::IMediationAds>::TryGet()) {
        Engine::Log::Error("AdsManager: no mediation ad SDK, no ads will show");
        // From here on requests take the debug path and complete at once, instead of waiting for
        // an ad that cannot come.
        isDebug = true;
        return;
    }
    StartSdk();
    // A stored show_rate entry, whatever its value, also earns the mark that TryShowInterstitial
    // asks for.
    if (Store().HasKey(kShowRateKey)) SetDone();
}

// Pending continuations belong to the run that is ending (the app relaunches in place): a new
// manager must never call into what that run left behind.
void AdsManager::OnDestroy() {
    // The slots are static and outlive the component, so they are emptied by hand. A duplicate
    // being destroyed must not wipe those of the live manager.
    if (instance.Get() != this) return;
    actionFullAds = nullptr;
    actionRewarded = nullptr;
}

// Staggers the first requests: the interstitial at once, the rewarded ad after 0.3 s, the MREC
// after 0.5 s, and the banner after 1 s plus the 0.5 s that InitializeBannerAds adds.
void AdsManager::OnSdkInitialized(const Sdk::MediationSdkConfiguration& configuration) {
    Engine::Log::Info("MAX SDK Initialized: {0}", configuration.IsSuccessfullyInitialized);
    InitializeInterstitialAds();
    InitializeRewardedAds();
    CallAfterRealtime(1.0f, [this] { InitializeBannerAds(); });
    // Must precede InitializeMRecAds, because the MREC is created and later addressed by this id.
    MrecAdUnitId = AdUnitIdOverride(Remote().mrec_ad_id, MrecAdUnitId);
    InitializeMRecAds();
}

// ---------------------------------------------------------------------------------------------
// Scheduling

void AdsManager::CallAfterRealtime(float seconds, std::function<void()> action) {
    StartCoroutine(I_CallAfterRealtime(seconds, std::move(action)));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference could
// dangle by the time the wait is over.
Engine::IEnumerator AdsManager::I_CallAfterRealtime(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    action();
}

Engine::IEnumerator AdsManager::I_AdsInterval() {
    // Read when the pause begins, so a changed remote value counts from the next pause on.
    float capping = static_cast<float>(Remote().inter_ad_capping_time);
    co_await Engine::WaitForSecondsRealtime(capping);
    doneAdsInterval = true;
}

// Closes the gate at once and leaves reopening it to a timer in real time, which runs on even
// while game time stands still.
void AdsManager::StartAdsInterval() {
    doneAdsInterval = false;
    StartCoroutine(I_AdsInterval());
}

void AdsManager::SetAdsInterval() { StartAdsInterval(); }

// Works once per ad shown: isAdsShowing goes up with an interstitial or a rewarded ad, and the
// first call afterwards lowers it and starts a pause. Further calls do nothing until the next ad.
void AdsManager::CheckResetAdsInterval() {
    if (!isAdsShowing) return;
    Engine::Log::Info("Reset AdsShowing");
    isAdsShowing = false;
    StartAdsInterval();
}

// ---------------------------------------------------------------------------------------------
// Interstitials

void AdsManager::InitializeInterstitialAds() {
    auto& events = Mediation().Interstitial;
    SubscribeLoadEvents(
        events, interstitialEvents_, [this] { OnInterstitialLoaded(); },
        [this](const Sdk::MediationErrorInfo&) { OnInterstitialLoadFailed(); });
    SubscribeShowEvents(
        events, interstitialEvents_, [this] { OnInterstitialDisplayed(); },
        [this](const Sdk::MediationErrorInfo& error) { OnInterstitialDisplayFailed(error); },
        [this] { OnInterstitialClicked(); }, [this] { OnInterstitialHidden(); });
    // The handlers are subscribed first, so the outcome of this first load finds them in place.
    LoadInterstitial();
}

void AdsManager::LoadFullAds() { LoadInterstitial(); }

void AdsManager::LoadInterstitial() {
    // A debug build never started the SDK; retrying against it would only spin the back-off.
    if (isDebug) return;
    Engine::Log::Info("Load Full Ads");
    if (!Mediation().IsInitialized()) {
        // An SDK that is not ready counts as a failed load, so the polling slows down in the same
        // way: 2 s, 4 s, 8 s and so on up to 64 s.
        ++interstitialRetryAttempt;
        Engine::Log::Info("ReLoad Full Ads - Max Not Ready");
        CallAfterRealtime(RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
        return;
    }
    Engine::Log::Info("Load Full Ads - Max Ready");
    // Several timers and callers can end up here for the same ad; one that is already loaded is
    // kept and not requested again.
    if (Mediation().IsInterstitialReady(InterstitialAdUnitId)) {
        Engine::Log::Info("Load Full Ads - AdsIsReady - Not Load");
        return;
    }
    Mediation().LoadInterstitial(InterstitialAdUnitId);
    // Cut to whole seconds, as is the end time in OnInterstitialLoaded.
    tracking_timeLoadAds = static_cast<int32_t>(Engine::Time::time());
}

void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position, std::function<void()> hasAd,
                            bool ignore_ads_interval) {
    forceAdsPosition = position;
    bool handedToAd = false;
    // Whatever goes wrong while deciding, the caller's transition still happens, once.
    Engine::Guard("AdsManager.ShowAdUnit",
                  [&] { handedToAd = TryShowInterstitial(actionDone, hasAd, ignore_ads_interval); });
    // Reached with false both when the ad was refused and when the attempt threw.
    // TryShowInterstitial only copies the callback, so it is still intact here.
    if (!handedToAd && actionDone) actionDone();
}

// Returns true once the ad has taken charge of the continuation; on false or an exception the
// caller must run it. The attribution events between the tests record how far a request got.
bool AdsManager::TryShowInterstitial(const std::function<void()>& actionDone, const std::function<void()>& hasAd,
                                     bool ignore_ads_interval) {
    // Without the done_ads mark no interstitial shows, even if one is loaded.
    if (isDebug || !IsDone() || !Remote().inter_ad_on_off) return false;
    SendAttribution("af_inters_call_show");
    // ignore_ads_interval skips this test alone; the switch, the mark, the one-at-a-time rule and
    // readiness still apply.
    if (!ignore_ads_interval && !doneAdsInterval) {
        Engine::Log::Info("miss time");
        return false;
    }
    SendAttribution("af_inters_passed_capping_time");
    // One interstitial at a time: a second request while one is on screen would otherwise
    // take over its pending continuation, and that transition would never happen.
    if (actionFullAds) return false;
    if (!Mediation().IsInterstitialReady(InterstitialAdUnitId)) return false;

    SetResumeFromAds(true);
    Engine::Log::Info("ad ready, show ad");
    SendAttribution("af_inters_available");
    // The gate closes when the ad goes up, while the timer starts when it goes away. With a
    // capping time of 30 s and an ad open for 20 s, that timer ends 50 s after this line.
    doneAdsInterval = false;
    // Set even for a caller without continuation: it marks the interstitial as on screen.
    actionFullAds = actionDone;
    if (!actionFullAds) actionFullAds = [] {};
    isAdsShowing = true;
    // Guarded on its own, so a throwing hasAd does not keep the ad from showing.
    if (hasAd) Engine::Guard("ShowAdUnit hasAd", hasAd);
    try {
        Mediation().ShowInterstitial(InterstitialAdUnitId);
    } catch (...) {
        // No ad will report back: the caller runs the continuation now instead.
        actionFullAds = nullptr;
        isAdsShowing = false;
        SetResumeFromAds(false);
        // Passed on to the guard in ShowAdUnit: handedToAd stays false there, and the continuation
        // runs directly.
        throw;
    }
    return true;
}

void AdsManager::RunFullAdsCallbacks() {
    // A filled slot means an interstitial was up. It is tested before RunAndClear empties it, and
    // the pause starts only after the continuation has run.
    if (actionFullAds) {
        RunAndClear(actionFullAds, "interstitial actionDone");
        StartAdsInterval();
    }
    // A reward still in its short wait is paid here; I_PayReward then finds the slot empty, so it
    // is not paid twice.
    RunAndClear(actionRewarded, "rewarded actionDone");
}

void AdsManager::OnInterstitialLoaded() {
    interstitialRetryAttempt = 0;
    LogAdEvent("inter_ad", "InterstitialAdLoadedEvent");
    // A difference of truncated times, so it can be off by almost a second: requested at 12.9 and
    // loaded at 15.1 gives 15 - 12 = 3.
    int32_t took = static_cast<int32_t>(Engine::Time::time()) - tracking_timeLoadAds;
    LogAdEvent("inter_ad", Engine::Log::Format("InterstitialAdLoadedEvent_TimeLoad_{0}", took));
}

void AdsManager::OnInterstitialLoadFailed() {
    SendAttribution("af_inters_load_fail");
    ++interstitialRetryAttempt;
    // The counter keeps growing over consecutive failures and returns to 0 only in
    // OnInterstitialLoaded.
    CallAfterRealtime(RetryDelay(interstitialRetryAttempt), [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdLoadFailedEvent");
}

void AdsManager::OnInterstitialDisplayed() { SendAttribution("af_inters_displayed"); }

void AdsManager::OnInterstitialClicked() {
    LogAdEvent("inter_ad", "InterstitialAdClickEvent");
    LogAdEvent("inter_ad", "InterstitialAdClickEvent_" + forceAdsPosition);
}

// The shown ad is used up, so after the continuation has run the next one is requested half a
// second later.
void AdsManager::OnInterstitialHidden() {
    RunFullAdsCallbacks();
    SetResumeFromAds(false);
    CallAfterRealtime(0.5f, [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent");
    LogAdEvent("inter_ad", "InterstitialAdClosedEvent_" + forceAdsPosition);
}

// The ad never appeared, yet the screen's transition must still happen, so this takes the same
// callback path as a closed ad.
void AdsManager::OnInterstitialDisplayFailed(const Sdk::MediationErrorInfo& error) {
    Engine::Log::Info("Interstitial failed to display with error code: {0}", error.Message);
    RunFullAdsCallbacks();
    CallAfterRealtime(0.5f, [this] { LoadInterstitial(); });
    LogAdEvent("inter_ad", "InterstitialAdShowFailedEvent");
}

// ---------------------------------------------------------------------------------------------
// Rewarded

void AdsManager::InitializeRewardedAds() {
    auto& events = Mediation().Rewarded;
    SubscribeLoadEvents(
        events, rewardedEvents_, [this] { OnRewardedLoaded(); },
        [this](const Sdk::MediationErrorInfo&) { OnRewardedLoadFailed(); });
    SubscribeShowEvents(
        events, rewardedEvents_, [this] { OnRewardedDisplayed(); },
        [this](const Sdk::MediationErrorInfo&) { OnRewardedDisplayFailed(); }, [this] { OnRewardedClicked(); },
        [this] { OnRewardedHidden(); });
    // This event is subscribed apart because the shared helpers do not cover it. Its connection
    // joins the same vector, so the next set-up cuts it along with the others.
    rewardedEvents_.emplace_back(
        events.OnAdReceivedReward.Subscribe([this](const std::string&, const Sdk::MediationReward&,
                                                   const Sdk::MediationAdInfo&) { OnRewardedReceivedReward(); }));
    CallAfterRealtime(0.3f, [this] { LoadRewardedAd(); });
}

void AdsManager::LoadRewardedAd() {
    // Unlike LoadInterstitial this sets no retry when the SDK is not ready; InitializeRewardedAds
    // makes the request once the SDK is up.
    if (isDebug || !Mediation().IsInitialized() || Mediation().IsRewardedAdReady(RewardedAdUnitId)) return;
    Mediation().LoadRewardedAd(RewardedAdUnitId);
}

void AdsManager::ShowRewardVideo(std::function<void()> actionDone, const std::string& position) {
    // A debug build grants the reward at once, without an ad.
    if (isDebug) {
        if (actionDone) actionDone();
        return;
    }
    rewardAdsPosition = position;
    SendAttribution("af_rewarded_call_show");
    if (Mediation().IsRewardedAdReady(RewardedAdUnitId)) {
        SetResumeFromAds(true);
        SendAttribution("af_rewarded_successfullyloaded");
        SendAttribution("af_rewarded_available");
        actionRewarded = std::move(actionDone);
        // Cleared before the ad shows, so a reward earned in an earlier ad cannot count for this
        // one.
        rewardEarned_ = false;
        isAdsShowing = true;
        Mediation().ShowRewardedAd(RewardedAdUnitId);
        return;
    }
    // Nothing is granted: the caller's lock stays.
    ShowToast("Ads not ready yet!");
    // Reachability only decides which event is logged and whether a second toast follows; the
    // result for the caller is the same.
    if (CheckInternet()) {
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetReady");
    } else {
        ShowToast("No internet connection!");
        LogAdEvent("reward_ad", "RewardedVideoAdNotReady_InternetNotReady");
    }
}

Engine::IEnumerator AdsManager::I_PayReward() {
    co_await Engine::WaitForSecondsRealtime(waitRewarded);
    // The slot is looked at after the wait, so if it was emptied in the meantime nothing runs.
    RunAndClear(actionRewarded, "rewarded actionDone");
}

void AdsManager::OnRewardedLoaded() {
    rewardedRetryAttempt = 0;
    LogAdEvent("reward_ad", "RewardedVideoAdLoadSuccessEvent");
}

void AdsManager::OnRewardedLoadFailed() {
    SendAttribution("af_rewarded_load_fail");
    ++rewardedRetryAttempt;
    // First retry after 2 s, then 4 s, until a successful load sets the counter back to 0.
    CallAfterRealtime(RetryDelay(rewardedRetryAttempt), [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdLoadFailedEvent");
}

void AdsManager::OnRewardedDisplayed() {
    SendAttribution("af_rewarded_displayed");
    // The next ad is requested while this one is still on screen, to have it ready for the next
    // unlock.
    CallAfterRealtime(0.5f, [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdDisplayedEvent");
}

void AdsManager::OnRewardedDisplayFailed() {
    CallAfterRealtime(0.5f, [this] { LoadRewardedAd(); });
    LogAdEvent("reward_ad", "RewardedVideoAdShowFailedEvent");
}

void AdsManager::OnRewardedClicked() { Engine::Log::Info("Rewarded ad clicked"); }

void AdsManager::OnRewardedReceivedReward() {
    SendAttribution("af_rewarded_completed");
    // Tells OnRewardedHidden to leave the slot alone. If the ad closes 0.1 s after the reward,
    // with waitRewarded at 0.2, the payout still comes 0.1 s later.
    rewardEarned_ = true;
    if (actionRewarded) StartCoroutine(I_PayReward());
    // No interstitial right after a reward.
    StartAdsInterval();
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent");
    LogAdEvent("reward_ad", "RewardedVideoAdRewardedEvent_" + rewardAdsPosition);
}

void AdsManager::OnRewardedHidden() {
    // An ad closed before its reward was earned pays nothing, now or at a later ad's close;
    // an earned reward still pays after its short wait.
    if (!rewardEarned_) actionRewarded = nullptr;
    CallAfterRealtime(0.5f, [this] { LoadRewardedAd(); });
    SetResumeFromAds(false);
    LogAdEvent("reward_ad", "RewardedVideoAdDismissedEvent");
}

// ---------------------------------------------------------------------------------------------
// First-use marks, network, toasts

void AdsManager::SetDone() {
    // The mark is written once; later calls return without touching the store.
    if (Store().HasKey(kDoneAdsKey)) return;
    Store().SetInt(kDoneAdsKey, 1);
    Store().Save();
}

bool AdsManager::IsDone() const { return Store().HasKey(kDoneAdsKey); }

void AdsManager::SetFirstUse() {
    if (Store().HasKey(kFirstUseKey)) return;
    Store().SetInt(kFirstUseKey, 1);
    Store().Save();
}

bool AdsManager::IsDoneFirstUse() const { return Store().HasKey(kFirstUseKey); }

// A missing entry reads as 0, so bottom ads are allowed by default.
bool AdsManager::IsNoAds() const { return Store().GetInt(kNoAdsKey, 0) != 0; }

bool AdsManager::CheckInternet() const { return Engine::Service<Engine::System::IReachability>::Get().IsReachable(); }

void AdsManager::ShowToast(const std::string& message) const {
    Engine::Service<Engine::System::IToast>::Get().Show(message);
}

void AdsManager::ReinitAdSdk() {
    // Does nothing when offline or when the SDK is already up, so it can be called again at each
    // attempt to reconnect.
    if (isDebug || !CheckInternet() || Mediation().IsInitialized()) return;
    StartSdk();
}

void AdsManager::StartSdk() {
    // Start and ReinitAdSdk may both come through here. A second subscription would run
    // OnSdkInitialized twice for one event and double the delayed calls it schedules.
    if (!sdkInitialized_.Connected()) {
        sdkInitialized_ = Mediation().OnSdkInitializedEvent.Subscribe(
            [this](const Sdk::MediationSdkConfiguration& configuration) { OnSdkInitialized(configuration); });
    }
    Mediation().SetSdkKey(MaxSdkKey);
    Mediation().InitializeSdk();
}

// While the SDK is still starting, the rewarded request is dropped and the interstitial one
// reschedules itself. In a debug build all three calls return at once.
void AdsManager::TryInitAndRequestAd() {
    ReinitAdSdk();
    LoadRewardedAd();
    LoadInterstitial();
}

// ---------------------------------------------------------------------------------------------
// Mediation banner

void AdsManager::InitializeBannerAds() {
    if (!Remote().banner_ad_MAX_on_off || isDebug) return;
    SubscribeLoadEvents(
        Mediation().Banner, bannerEvents_, [this] { OnBannerLoaded(); },
        [this](const Sdk::MediationErrorInfo& error) { OnBannerLoadFailed(error); });
    // The handlers are in place before the banner is created, so its first load result is not
    // missed.
    CallAfterRealtime(0.5f, [this] { DelayInitBanner(); });
}

// Serves both the first creation and the retries after a failed load; the settings are applied
// again each time because they belong to the banner just created.
void AdsManager::DelayInitBanner() {
    Mediation().CreateBanner(BannerAdUnitId, Sdk::MediationBannerPosition::BottomCenter);
    Mediation().SetBannerExtraParameter(BannerAdUnitId, "adaptive_banner", "false");
    Mediation().SetBannerBackgroundColor(BannerAdUnitId, Engine::Color{0, 0, 0, 1});
    Mediation().SetBannerWidth(BannerAdUnitId, static_cast<float>(UI::Screen::width()));
}

void AdsManager::OnBannerLoaded() {
    bannerRetryAttempt = 0;
    LogAdEvent("banner_ad", "banner_loaded");
}

void AdsManager::OnBannerLoadFailed(const Sdk::MediationErrorInfo& error) {
    ++bannerRetryAttempt;
    CallAfterRealtime(RetryDelay(bannerRetryAttempt), [this] { DelayInitBanner(); });
    LogAdEvent("banner_ad", "banner_load_fail", error.Message);
}

void AdsManager::ShowBanner() {
    // The tests are made at each call, so a switch turned off remotely, a Noads entry or a held
    // slot takes effect the next time a banner is asked for.
    if (isDebug || IsNoAds() || !Remote().banner_ad_MAX_on_off || BottomAdsHeld()) return;
    isBannerShowing = true;
    // The MREC and the rotation's own banner go before the mediation banner comes, since they
    // share the bottom slot.
    HideMRECs();
    if (auto* rotation = Rotation()) rotation->DestroyBanner();
    // Remembered so that ShowCurrentAdsAfterAOAHide can tell which kind of ad had the slot.
    currentAdsType = AdsType::MAX_BANNER;
    Mediation().ShowBanner(BannerAdUnitId);
    Engine::Log::Info("Show MAX banner");
    if (auto* rotation = Rotation()) rotation->SetCountReloadBanner();
}

// Hides the mediation banner alone; OnHideAllBanner also removes the one that belongs to the
// rotation.
void AdsManager::HideBanner() {
    Engine::Log::Info("Hide MAX banner");
    isBannerShowing = false;
    if (!isDebug) Mediation().HideBanner(BannerAdUnitId);
}

void AdsManager::OnHideAllBanner() {
    isBannerShowing = false;
    if (!isDebug) Mediation().HideBanner(BannerAdUnitId);
    if (auto* rotation = Rotation()) rotation->DestroyBanner();
}

void AdsManager::ToggleBannerVisibility() {
    // In a debug build only the flag flips, with no call to the network.
    if (!isDebug) {
        if (isBannerShowing) Mediation().HideBanner(BannerAdUnitId);
        else Mediation().ShowBanner(BannerAdUnitId);
    }
    isBannerShowing = !isBannerShowing;
}

// ---------------------------------------------------------------------------------------------
// Mediation MREC

void AdsManager::InitializeMRecAds() {
    Engine::Log::Info("Init MREC ads");
    // A click on the MREC needs nothing from us; the SDK opens the advertiser.
    SubscribeLoadEvents(
        Mediation().MRec, mrecEvents_, [this] { OnMRecLoaded(); },
        [this](const Sdk::MediationErrorInfo& error) { OnMRecLoadFailed(error); });
    CallAfterRealtime(0.5f, [this] { DelayInitMrecs(); });
}

void AdsManager::DelayInitMrecs() {
    Engine::Log::Info("Create MREC {0}", MrecAdUnitId);
    Mediation().CreateMRec(MrecAdUnitId, Sdk::MediationBannerPosition::BottomCenter);
}

void AdsManager::OnMRecLoaded() {
    Engine::Log::Info("MREC loaded");
    mrecsRetryAttempt = 0;
    // Kept apart from mrecShown_ because showing can be asked for before the load has finished;
    // MrecOnScreen needs both.
    mrecLoaded_ = true;
}

void AdsManager::OnMRecLoadFailed(const Sdk::MediationErrorInfo& error) {
    Engine::Log::Info("========= mrec failed:{0}", error.Message);
    mrecLoaded_ = false;
    ++mrecsRetryAttempt;
    // The retry creates the MREC again instead of asking for a load, with the same growing delay
    // as the other formats.
    CallAfterRealtime(RetryDelay(mrecsRetryAttempt), [this] { DelayInitMrecs(); });
}

float AdsManager::BottomAdSpace() const {
    // Layout code may ask before the services exist, so each is tested first. The check of the
    // remote settings must come before Remote() below, which dereferences their instance.
    if (isDebug || !RemoteConfigControl::instance || !Engine::Service<Sdk::IMediationAds>::TryGet() || IsNoAds())
        return 0;
    const RemoteConfigControl& remote = Remote();
    // An open collapsible banner is as tall as the MREC.
    GoogleMobileAdsManager* collapsible = GoogleMobileAdsManager::instance.Get();
    // The MREC is tested first because it is the taller: with both it and a banner switched on,
    // its height is the one to keep free.
    if (remote.mrec_ad_on_off || (collapsible && collapsible->CollapsibleBannerOnScreen()))
        return Sdk::BottomAdSize::kMrec.y;
    if (remote.banner_ad_MAX_on_off || remote.banner_ad_on_off) return Sdk::BottomAdSize::kBanner.y;
    return 0;
}

void AdsManager::ShowMRECsHandle() {
    bool mrecOn = Remote().mrec_ad_on_off;
    Engine::Log::Info("mrec_ad_on_off: {0}", mrecOn);
    if (!mrecOn || isDebug || IsNoAds() || BottomAdsHeld()) return;
    // The banners leave the slot before the MREC takes it; ShowBanner does the same the other way
    // round.
    OnHideAllBanner();
    currentAdsType = AdsType::MREC_AD;
    Mediation().ShowMRec(MrecAdUnitId);
    mrecShown_ = true;
    Engine::Log::Info("Show MREC");
}

void AdsManager::ShowMRECsBottom() {
    // Puts the MREC back at the bottom centre before it shows, in case it was moved since it was
    // created.
    if (!isDebug) Mediation().UpdateMRecPosition(MrecAdUnitId, Sdk::MediationBannerPosition::BottomCenter);
    ShowMRECsHandle();
}

void AdsManager::HideMRECs() {
    // Cleared in a debug build too, so MrecOnScreen is false after this call whatever the build.
    mrecShown_ = false;
    if (!isDebug) Mediation().HideMRec(MrecAdUnitId);
    Engine::Log::Info("Hide MREC");
}

void AdsManager::HoldBottomAds(Engine::Component* holder) {
    // There is room for one holder, and a later one replaces an earlier one. While it is set,
    // ShowBanner and ShowMRECsHandle refuse to show.
    bottomHolder_ = holder;
    HideBanner();
    HideMRECs();
}

void AdsManager::ReleaseBottomAds(Engine::Component* holder) {
    // Only the current holder can let go: if A held the slot and B took it over, a late release by
    // A changes nothing.
    if (bottomHolder_.Get() == holder) bottomHolder_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Around app-open ads

void AdsManager::ClearAllAdsBeforeShowAOA() {
    // Neither call touches currentAdsType, so the kind of ad to bring back afterwards is still
    // known.
    HideMRECs();
    OnHideAllBanner();
}

void AdsManager::ShowCurrentAdsAfterAOAHide() {
    // The type is read when the timer fires, so a change made during the 5 s counts.
    CallAfterRealtime(5.0f, [this] {
        Engine::Log::Info("-------------Show after: {0}", ToString(currentAdsType));
        if (currentAdsType == AdsType::MREC_AD) {
            OnHideAllBanner();
            // Goes through the usual checks again, so a slot held by then, or a switch turned off
            // meanwhile, still keeps the MREC away.
            ShowMRECsBottom();
        } else {
            HideMRECs();
            // The other types are left to the rotation; without one registered, the slot simply
            // loses its MREC.
            if (auto* rotation = Rotation()) rotation->ShowMRECOverlay();
        }
    });
}
