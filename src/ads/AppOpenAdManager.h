#pragma once
// The app-open ads of the mobile-ads network. One ad is kept loaded (a failed load is retried
// after 2^min(6, tier) seconds); it is offered at the end of the loading screen and each time
// the app comes back to the foreground, except on the way back from a full-screen ad, a
// system dialog, another app the user was handed to, or within the app-open interval of the
// last one. The caller's continuation runs once, when the ad is closed or fails to show, so
// nothing of the app starts under the ad; the bottom ads come back 5 s after it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAppOpenAdLink.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/IMobileAds.h"
#include "services/IAppOpenAdLoader.h"

class AppOpenAdManager : public Engine::Component, public IAppOpenAdLink, public IAppOpenAdLoader {
    ENGINE_TYPE("AppOpenAdManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<AppOpenAdManager> instance;
    // The continuation of the ad being shown.
    static inline std::function<void()> actionFullAds;
    // Off while the camera permission dialog of the call request form is up and for 5 s after
    // the answer: coming back from a system dialog is not a return to the app.
    static inline bool ConfigResumeApp = true;
    // An interstitial or rewarded ad is showing or has just gone.
    static inline bool ResumeFromAds = false;

    // The user is being handed to another app (the share sheet, the store page, the Wi-Fi
    // settings): the return from it is not a return that earns an app-open ad.
    static void HandOverToOtherApp() { handedOver_ = true; }
    static bool handedOver() { return handedOver_; }

    std::string ID_TIER_1;
    std::shared_ptr<Sdk::IAppOpenAd> ad;
    bool doneAOAInterval = true;
    bool isShowingAd = false;
    int32_t tierIndex = 1;
    // The cold start is not over yet. Cleared when the main scene ("Game") is the active one:
    // the boot sequence lets it in only once the cold-start ad has gone.
    bool isStart = true;
    bool firstLoadAd = false;

    bool IsAdAvailable() const { return ad != nullptr; }
    // The first load attempt has been answered, successfully or not (or this run loads none).
    bool FIRSTLOADAD() const { return firstLoadAd; }
    // Raised once, when FIRSTLOADAD becomes true.
    Engine::Event<> OnFirstLoadAd{"AppOpenAdManager.OnFirstLoadAd"};

    void LoadAd() override;
    void NoAdsThisRun() override;
    void ShowAdIfAvailable(std::function<void()> actionDone);
    void SetAdsInterval();
    void OnHandleAdClose();

    // IAppOpenAdLink
    void SetResumeFromAds(bool value) override { ResumeFromAds = value; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void Update() override;

private:
    void MarkFirstLoad();
    void OnLoaded(std::shared_ptr<Sdk::IAppOpenAd> loaded, const std::optional<Sdk::LoadAdError>& error);
    void Subscribe(Sdk::IAppOpenAd& shown);
    // The ad's events reach the manager through the main-thread dispatcher, a frame later.
    void Later(std::function<void()> work);
    void OnAdOpened();
    void OnAdClosed();
    void OnAdFailedToPresent(const Sdk::AdError& error);
    Engine::IEnumerator I_Retry(float seconds);
    Engine::IEnumerator I_AdsInterval();
    Engine::IEnumerator I_ResumeApp();
    Engine::IEnumerator I_HideCover();

    static inline bool handedOver_ = false;

    bool loading_ = false;
    Engine::Coroutine interval_;
    std::vector<Engine::ScopedConnection> adEvents_;
};
