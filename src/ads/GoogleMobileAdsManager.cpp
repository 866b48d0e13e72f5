/*
 * Fills the bottom ad slot with a collapsible banner and trades it with the mediation ads on two
 * timers. Opening the banner starts the change timer, which destroys the view and hands the slot
 * to AdsManager's banner; SetCountReloadBanner starts the reload timer, which ends by showing the
 * MREC overlay. Hiding or destroying the banner stops both. bannerViewAd and isBannerShowing
 * together tell whether the banner is on screen. Awake has to come before the other calls, as it
 * sets the unit id and the debug switch they check.
 */
#include "ads/GoogleMobileAdsManager.h"

#include "ads/AdsManager.h"
#include "ads/MRECCollapController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "services/AdRevenueReport.h"
#include "services/BuildSettings.h"
#include "services/RemoteConfigControl.h"

namespace {

Sdk::IMobileAds* MobileAds() { return Engine::Service<Sdk::IMobileAds>::TryGet(); }

bool CollapsibleBannerOn() {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    return remote && remote->banner_ad_on_off;
}

}  // namespace

void GoogleMobileAdsManager::Awake() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    const BuildSettings* build = Engine::Service<BuildSettings>::TryGet();
    if (build) BannerAdUnitId = build->collapsibleBannerAdUnitId;
    // A missing SDK counts as debug, which turns off LoadAdMob and the load, reload and show paths
    // of the banner; a true already set is kept.
    isDebug = isDebug || AdsManager::DebugBuild() || (build && build->adsDebug) || !MobileAds();
    // The banner handlers start coroutines and change members without a lock, so they must run on
    // the main thread.
    if (Sdk::IMobileAds* sdk = MobileAds()) sdk->SetRaiseAdEventsOnMainThread(true);
    Engine::Service<IMobileAdsStarter>::Provide(this);
    Engine::Service<IBottomAdRotation>::Provide(this);
}

void GoogleMobileAdsManager::OnDestroy() {
    if (instance.Get() != this) return;
    if (Engine::Service<IMobileAdsStarter>::TryGet() == this) Engine::Service<IMobileAdsStarter>::Provide(nullptr);
    if (Engine::Service<IBottomAdRotation>::TryGet() == this) Engine::Service<IBottomAdRotation>::Provide(nullptr);
    // Handlers go first, so nothing the view raises while it is destroyed reaches this object.
    UnsubscribeBannerEvents();
    if (bannerViewAd) bannerViewAd->Destroy();
    bannerViewAd = nullptr;
    instance.Reset();
}

void GoogleMobileAdsManager::LoadAdMob() {
    if (isDebug) return;
    if (Sdk::IMobileAds* sdk = MobileAds()) sdk->Initialize(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The reload timer: the framed MREC comes back this long after the mediation banner appeared.

void GoogleMobileAdsManager::SetCountReloadBanner() {
    // Calling this again starts the wait over, so two reload timers do not run side by side.
    KillReloadBannerByCappingTimes();
    reloadTimer_ = StartCoroutine(I_ReloadBanner());
}

Engine::IEnumerator GoogleMobileAdsManager::I_ReloadBanner() {
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    float wait = remote ? static_cast<float>(remote->time_refresh_banner) : 0.0f;
    co_await Engine::WaitForSecondsRealtime(wait);
    // Cleared before the overlay is shown, so a kill call made from there finds no running timer
    // and does not stop this coroutine from within.
    reloadTimer_ = {};
    Engine::Log::Info("-----------Reload Collapby capping");
    ShowMRECOverlay();
}

void GoogleMobileAdsManager::KillReloadBannerByCappingTimes() {
    if (!reloadTimer_.IsRunning()) return;
    Engine::Log::Info("-----------kill reloadcollapby capping");
    StopCoroutine(reloadTimer_);
    reloadTimer_ = {};
}

void GoogleMobileAdsManager::ShowMRECOverlay() {
    if (MRECCollapController* overlay = MRECCollapController::Instance()) overlay->Show();
}

// ---------------------------------------------------------------------------------------------
// The change timer: an expanded collapsible banner gives way to the mediation banner.

void GoogleMobileAdsManager::ChangeToMaxBannerByCappingTimes() {
    // Each opening of the banner restarts the count: with a wait of 6 s, openings at 0 s and 4 s
    // give one change, at 10 s.
    if (changeTimer_.IsRunning()) {
        Engine::Log::Info("===========6s WaitToChangeBanner -- stop start");
        StopCoroutine(changeTimer_);
    }
    changeTimer_ = StartCoroutine(I_ChangeToMaxBanner());
}

Engine::IEnumerator GoogleMobileAdsManager::I_ChangeToMaxBanner() {
    Engine::Log::Info("===========6s WaitToChangeBanner -- startcount");
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    float wait = remote ? static_cast<float>(remote->time_auto_close_collap_banner) : 0.0f;
    co_await Engine::WaitForSeconds(wait);
    // Over: what follows must not find it running and stop it from inside itself.
    changeTimer_ = {};
    Engine::Log::Info("===========6s WaitToChangeBanner -- show");
    // The view is destroyed before the mediation banner is asked for, so the two do not share the
    // slot. This also stops a running reload timer.
    DestroyBanner();
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowBanner();
}

void GoogleMobileAdsManager::StopCountChangeToBannerMax() {
    if (!changeTimer_.IsRunning()) return;
    StopCoroutine(changeTimer_);
    changeTimer_ = {};
    Engine::Log::Info("===========6s WaitToChangeBanner -- stop");
}

void GoogleMobileAdsManager::KillAllReloadBannerCollapAndBannerMax() {
    KillReloadBannerByCappingTimes();
    StopCountChangeToBannerMax();
}

// ---------------------------------------------------------------------------------------------
// The collapsible banner

Sdk::AdRequest GoogleMobileAdsManager::CollapsibleRequest() {
    Sdk::AdRequest request;
    request.Extras["collapsible"] = "bottom";
    return request;
}

void GoogleMobileAdsManager::DestroyBanner() {
    // Stops both timers even when there is no view, so a rotation begun without one ends as well.
    KillAllReloadBannerCollapAndBannerMax();
    if (!bannerViewAd) return;
    isBannerShowing = false;
    Engine::Log::Info("----Destroying banner ad.");
    UnsubscribeBannerEvents();
    bannerViewAd->Destroy();
    bannerViewAd = nullptr;
}

void GoogleMobileAdsManager::CreateBannerView() {
    Sdk::IMobileAds* sdk = MobileAds();
    if (!sdk) return;
    if (bannerViewAd) {
        UnsubscribeBannerEvents();
        bannerViewAd->Destroy();
        bannerViewAd = nullptr;
    }
    Sdk::AdSize size = sdk->GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(Sdk::AdSize::FullWidth);
    RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    // Kept in the member because OnAdPaid reports revenue under the same id. An empty remote id
    // leaves the present one in place.
    if (remote && !remote->collap_ad_id.empty()) BannerAdUnitId = remote->collap_ad_id;
    isBannerShowing = true;
    bannerViewAd = sdk->CreateBannerView(BannerAdUnitId, size, Sdk::AdPosition::Bottom);
    Engine::Log::Info("Loading banner ad.");
    bannerViewAd->LoadAd(CollapsibleRequest());
    // A new banner starts hidden.
    HideBanner();
}

void GoogleMobileAdsManager::HideBanner() {
    isBannerShowing = false;
    if (bannerViewAd) bannerViewAd->Hide();
    // Both timers stop too, so a late one does not fill a slot that was just hidden.
    // CreateBannerView ends with this call, so making a view also stops them.
    KillAllReloadBannerCollapAndBannerMax();
}

void GoogleMobileAdsManager::LoadBannerAds() {
    if (!CollapsibleBannerOn() || isDebug) return;
    StopCountChangeToBannerMax();
    // An existing view is not loaded again, only its handlers are renewed; a request goes out only
    // when a view is made.
    if (bannerViewAd) UnsubscribeBannerEvents();
    else CreateBannerView();
    SubscribeBannerEvents();
}

void GoogleMobileAdsManager::ReloadBannerAds() {
    if (!CollapsibleBannerOn() || isDebug) return;
    StopCountChangeToBannerMax();
    isBannerShowing = false;
    if (bannerViewAd) UnsubscribeBannerEvents();
    else CreateBannerView();
    if (!bannerViewAd) return;
    Engine::Log::Info("----------Reload banner collap ad.");
    bannerViewAd->LoadAd(CollapsibleRequest());
    SubscribeBannerEvents();
    ShowBanner();
}

void GoogleMobileAdsManager::ShowBanner() {
    if (isDebug || !CollapsibleBannerOn()) return;
    // Set before the view is checked, so it can be true while the mediation banner fills in;
    // CollapsibleBannerOnScreen asks for the view as well.
    isBannerShowing = true;
    AdsManager* ads = AdsManager::instance.Get();
    if (!bannerViewAd) {
        // No collapsible banner to show: the mediation banner takes the slot.
        if (ads) ads->ShowBanner();
        return;
    }
    if (ads) {
        // The mediation ads are hidden before this banner appears, and the type is recorded so
        // that the slot can be restored after an app-open ad.
        ads->HideBanner();
        ads->HideMRECs();
        ads->SetCurrentAdsType(AdsType::COLLAP_BANNER);
    }
    Engine::Log::Info("===========Banner collap view show");
    bannerViewAd->Show();
}

void GoogleMobileAdsManager::SubscribeBannerEvents() {
    if (!bannerViewAd) return;
    // Clearing first keeps one handler per event, however often this is called.
    bannerEvents_.clear();
    Sdk::IBannerView& view = *bannerViewAd;
    bannerEvents_.emplace_back(view.OnBannerAdLoaded.Subscribe(this, [this] { OnBannerAdLoaded(); }));
    bannerEvents_.emplace_back(view.OnBannerAdLoadFailed.Subscribe(
        this, [this](const Sdk::LoadAdError& error) { OnBannerAdLoadFailed(error); }));
    bannerEvents_.emplace_back(
        view.OnAdFullScreenContentOpened.Subscribe(this, [this] { OnAdFullScreenContentOpened(); }));
    bannerEvents_.emplace_back(view.OnAdPaid.Subscribe(this, [this](const Sdk::AdValue& value) { OnAdPaid(value); }));
}

void GoogleMobileAdsManager::OnBannerAdLoaded() { bannerLoadFail = false; }

void GoogleMobileAdsManager::OnBannerAdLoadFailed(const Sdk::LoadAdError& error) {
    Engine::Log::Info("Banner view failed to load: {0}", error.GetMessage());
    // Only noted: no retry starts from here.
    bannerLoadFail = true;
}

// The collapsible banner was opened: after a while the mediation banner replaces it.
void GoogleMobileAdsManager::OnAdFullScreenContentOpened() { ChangeToMaxBannerByCappingTimes(); }

void GoogleMobileAdsManager::OnAdPaid(const Sdk::AdValue& adValue) {
    // The view may already be gone; the revenue is then still reported, with an empty response.
    Sdk::ResponseInfo response = bannerViewAd ? bannerViewAd->GetResponseInfo() : Sdk::ResponseInfo{};
    AdRevenueReport::ForCollapsibleBanner(BannerAdUnitId, adValue, response).Send();
}
