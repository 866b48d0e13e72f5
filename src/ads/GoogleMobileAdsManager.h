#pragma once
// The second ad network's side of the bottom slot. Starts the mobile-ads SDK once consent
// allows it, owns the collapsible banner and reports its revenue, and runs the two timers of
// the rotation: the reload timer brings the framed MREC back a fixed time after the mediation
// banner appeared, the change timer replaces an expanded collapsible banner by the mediation
// banner.

#include <memory>
#include <string>
#include <vector>

#include "ads/IBottomAdRotation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/IMobileAds.h"
#include "services/IMobileAdsStarter.h"

class GoogleMobileAdsManager : public Engine::Component, public IMobileAdsStarter, public IBottomAdRotation {
    ENGINE_TYPE("GoogleMobileAdsManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<GoogleMobileAdsManager> instance;

    // The collapsible banner's unit: the build's, replaced by the remote one when a view is made.
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    std::shared_ptr<Sdk::IBannerView> bannerViewAd;
    // Off in production. On: the SDK is not started and the collapsible banner never shows.
    bool isDebug = false;
    // The last load of the banner view failed (for diagnostics).
    bool bannerLoadFail = false;

    // IMobileAdsStarter
    void LoadAdMob() override;

    // IBottomAdRotation
    void SetCountReloadBanner() override;
    void DestroyBanner() override;
    void ShowMRECOverlay() override;

    void KillReloadBannerByCappingTimes();
    void ChangeToMaxBannerByCappingTimes();
    void StopCountChangeToBannerMax();
    void KillAllReloadBannerCollapAndBannerMax();

    // The collapsible banner.
    void LoadBannerAds();
    void ReloadBannerAds();
    void CreateBannerView();
    void ShowBanner();
    void HideBanner();

    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(const Sdk::LoadAdError& error);
    void OnAdFullScreenContentOpened();
    void OnAdPaid(const Sdk::AdValue& adValue);

    bool reloadTimerRunning() const { return reloadTimer_.IsRunning(); }
    bool changeTimerRunning() const { return changeTimer_.IsRunning(); }
    // The collapsible banner is on screen; open, it is as tall as the MREC.
    bool CollapsibleBannerOnScreen() const { return isBannerShowing && bannerViewAd != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static Sdk::AdRequest CollapsibleRequest();
    void SubscribeBannerEvents();
    void UnsubscribeBannerEvents() { bannerEvents_.clear(); }
    Engine::IEnumerator I_ReloadBanner();
    Engine::IEnumerator I_ChangeToMaxBanner();

    Engine::Coroutine reloadTimer_;
    Engine::Coroutine changeTimer_;
    std::vector<Engine::ScopedConnection> bannerEvents_;
};
