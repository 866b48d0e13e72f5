#pragma once
// The mediation ad network: SDK start-up, interstitial and rewarded units, a banner and an MREC.
// Events are raised on the main thread, never from inside the call that caused them.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/sdk/MediationTypes.h"

namespace Sdk {

// The events of a full-screen format (interstitial or rewarded).
struct MediationFullscreenEvents {
    Engine::Event<std::string, MediationAdInfo> OnAdLoaded;
    Engine::Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Engine::Event<std::string, MediationAdInfo> OnAdDisplayed;
    Engine::Event<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailed;
    Engine::Event<std::string, MediationAdInfo> OnAdClicked;
    Engine::Event<std::string, MediationAdInfo> OnAdHidden;
    Engine::Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

struct MediationRewardedEvents : MediationFullscreenEvents {
    Engine::Event<std::string, MediationReward, MediationAdInfo> OnAdReceivedReward;
};

struct MediationBannerEvents {
    Engine::Event<std::string, MediationAdInfo> OnAdLoaded;
    Engine::Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Engine::Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

struct MediationMRecEvents {
    Engine::Event<std::string, MediationAdInfo> OnAdLoaded;
    Engine::Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Engine::Event<std::string, MediationAdInfo> OnAdClicked;
    Engine::Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

class IMediationAds {
public:
    virtual ~IMediationAds() = default;

    // Start-up. The key is a setting of the build, never written in code.
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    Engine::Event<MediationSdkConfiguration> OnSdkInitializedEvent;

    // Interstitial.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    MediationFullscreenEvents Interstitial;

    // Rewarded.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    MediationRewardedEvents Rewarded;

    // Banner: created (and loaded) at a position, visible only once shown.
    virtual void CreateBanner(const std::string& adUnitId, MediationBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, Engine::Color color) = 0;
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    MediationBannerEvents Banner;

    // MREC (300 x 250).
    virtual void CreateMRec(const std::string& adUnitId, MediationBannerPosition position) = 0;
    virtual void UpdateMRecPosition(const std::string& adUnitId, MediationBannerPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    MediationMRecEvents MRec;
};

}  // namespace Sdk
