#pragma once
// The one entry point through which screens ask for ads. It starts the mediation ad SDK, keeps
// one interstitial and one rewarded ad loaded (failed loads are retried with a doubling
// back-off), decides at each transition whether an interstitial may show, shows rewarded ads
// on request and runs the mediation banner and MREC at the bottom of the screen.
//
// A screen puts its transition into `actionDone` of ShowAdUnit, which runs exactly once: at
// once when no interstitial may or can show, else after the ad has gone. Unlocks put the unlock
// into `actionDone` of ShowRewardVideo, which runs when the reward is earned.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/IMediationAds.h"

class AdsManager : public Engine::Component {
    ENGINE_TYPE("AdsManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<AdsManager> instance;
    // The `actionDone` of the interstitial on screen.
    static inline std::function<void()> actionFullAds;
    // The `actionDone` of the latest rewarded ad shown that has not paid out yet.
    static inline std::function<void()> actionRewarded;
    // The position of the latest interstitial request, whether or not an ad showed.
    static inline std::string forceAdsPosition;
    // The position of the latest rewarded request.
    static inline std::string rewardAdsPosition;

    // Debug builds (a build setting, or the desktop app's command-line flag) start no ad SDK:
    // every request completes at once. Set before the boot scene is built; every AdsManager
    // created afterwards takes it.
    static void SetDebugBuild(bool debug);
    static bool DebugBuild();

    bool doneAdsInterval = true;
    // The pause between the reward and its payout, in seconds of real time.
    float waitRewarded = 0.2f;
    // Off in production. On: no ad SDK is started, nothing shows and every request completes
    // at once. Taken from the build when the component is created.
    bool isDebug = false;
    // The mediation network's build settings, read when the component is created.
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    // Remote configuration may replace the built-in MREC unit once the SDK has started.
    std::string MrecAdUnitId;
    bool isBannerShowing = false;
    bool isAdsShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t bannerRetryAttempt = 0;
    int32_t mrecsRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    // Game time, in whole seconds, of the latest interstitial load request.
    int32_t tracking_timeLoadAds = 0;

    AdsType CurrentAdsType() const { return currentAdsType; }
    void SetCurrentAdsType(AdsType type) { currentAdsType = type; }

    // --- Interstitials ---
    void ShowAdUnit(std::function<void()> actionDone, const std::string& position, std::function<void()> hasAd,
                    bool ignore_ads_interval);
    void LoadFullAds();
    void LoadInterstitial();
    void InitializeInterstitialAds();
    void SetAdsInterval();
    bool CanShowInterAds() const { return doneAdsInterval; }
    void CheckResetAdsInterval();

    // --- Rewarded ---
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    void LoadRewardedAd();
    void InitializeRewardedAds();

    // --- First-use marks ---
    // The mark that lets interstitials show from now on; written once and saved at once.
    void SetDone();
    bool IsDone() const;
    void SetFirstUse();
    bool IsDoneFirstUse() const;

    // --- SDK and network ---
    // Starts the SDK again if it never came up; then asks for both full-screen formats.
    void TryInitAndRequestAd();
    void ReinitAdSdk();
    bool CheckInternet() const;
    // The settings-store switch that stops the mediation banner and MREC (not full-screen ads).
    bool IsNoAds() const;
    void ShowToast(const std::string& message) const;

    // --- Mediation banner ---
    void InitializeBannerAds();
    void DelayInitBanner();
    void ShowBanner();
    void HideBanner();
    void OnHideAllBanner();
    void ToggleBannerVisibility();

    // --- Mediation MREC ---
    void InitializeMRecAds();
    void DelayInitMrecs();
    void ShowMRECsBottom();
    void ShowMRECsHandle();
    void HideMRECs();
    // A sheet that rises over the bottom of the screen (the rating prompt) holds the slot: no
    // banner or MREC shows while it is up, whatever a timer of the rotation asks. The hold ends
    // when its holder lets go or is gone.
    void HoldBottomAds(Engine::Component* holder);
    void ReleaseBottomAds(Engine::Component* holder);
    bool BottomAdsHeld() const { return bottomHolder_.Get() != nullptr; }
    // The MREC is on screen: shown since it was last hidden, and loaded.
    bool MrecOnScreen() const { return mrecShown_ && mrecLoaded_; }

    // --- The bottom slot ---
    // The height, in canvas units, that the screens leave free at the bottom of the canvas for
    // the banner or the MREC: the taller of the two that may show (switched on remotely, no
    // "Noads", an ad network to show it), 0 when neither may.
    float BottomAdSpace() const;

    // --- Around app-open ads ---
    void ClearAllAdsBeforeShowAOA();
    // Brings the bottom ad back 5 s (real time) after an app-open ad.
    void ShowCurrentAdsAfterAOAHide();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The seconds to wait after the n-th consecutive load failure.
    static float RetryDelay(int32_t failures);

    // Sets the key and starts the SDK, listening for the end of its start-up once.
    void StartSdk();
    void OnSdkInitialized(const Sdk::MediationSdkConfiguration& configuration);
    bool TryShowInterstitial(const std::function<void()>& actionDone, const std::function<void()>& hasAd,
                             bool ignore_ads_interval);
    // The steps that hidden and display-failed share: the caller's continuation, the interval,
    // a pending reward.
    void RunFullAdsCallbacks();
    void StartAdsInterval();

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialClicked();
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed(const Sdk::MediationErrorInfo& error);

    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClicked();
    void OnRewardedReceivedReward();
    void OnRewardedHidden();

    void OnBannerLoaded();
    void OnBannerLoadFailed(const Sdk::MediationErrorInfo& error);
    void OnMRecLoaded();
    void OnMRecLoadFailed(const Sdk::MediationErrorInfo& error);

    // A call that runs once, after the given seconds of real time; later calls never cancel
    // earlier ones.
    void CallAfterRealtime(float seconds, std::function<void()> action);
    Engine::IEnumerator I_CallAfterRealtime(float seconds, std::function<void()> action);
    Engine::IEnumerator I_AdsInterval();
    Engine::IEnumerator I_PayReward();

    static inline bool debugBuild_ = false;

    AdsType currentAdsType = AdsType::COLLAP_BANNER;
    // Whether the rewarded ad on screen has earned its reward.
    bool rewardEarned_ = false;
    bool mrecShown_ = false;
    Engine::Ref<Engine::Component> bottomHolder_;
    bool mrecLoaded_ = false;
    Engine::ScopedConnection sdkInitialized_;
    std::vector<Engine::ScopedConnection> interstitialEvents_;
    std::vector<Engine::ScopedConnection> rewardedEvents_;
    std::vector<Engine::ScopedConnection> bannerEvents_;
    std::vector<Engine::ScopedConnection> mrecEvents_;
};
