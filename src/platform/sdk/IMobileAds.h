#pragma once
// The mobile-ads network: SDK start-up, the banner view (collapsible when its request says so),
// app-open ads and native ads. Events are raised on the main thread, never from inside the
// call that caused them.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/sdk/MobileAdsTypes.h"

namespace Sdk {

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view; it raises no more events and ignores further calls.
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Engine::Event<> OnBannerAdLoaded;
    Engine::Event<LoadAdError> OnBannerAdLoadFailed;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<AdValue> OnAdPaid;
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual void Show() = 0;

    Engine::Event<> OnAdFullScreenContentClosed;
    Engine::Event<AdError> OnAdFullScreenContentFailed;
    Engine::Event<> OnAdFullScreenContentOpened;
    Engine::Event<AdValue> OnAdPaid;
};

class INativeAd {
public:
    virtual ~INativeAd() = default;
    virtual Engine::TexturePtr GetIconTexture() const = 0;
    virtual Engine::TexturePtr GetAdChoicesLogoTexture() const = 0;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    virtual std::string GetAdvertiserText() const = 0;

    // The scene objects that show each asset, so impressions and clicks can be tracked on them.
    // False when the object is null.
    virtual bool RegisterIconImageGameObject(Engine::GameObject* view) = 0;
    virtual bool RegisterAdChoicesLogoGameObject(Engine::GameObject* view) = 0;
    virtual bool RegisterHeadlineTextGameObject(Engine::GameObject* view) = 0;
    virtual bool RegisterCallToActionTextGameObject(Engine::GameObject* view) = 0;
    virtual bool RegisterAdvertiserTextGameObject(Engine::GameObject* view) = 0;
};

class IAdLoader {
public:
    virtual ~IAdLoader() = default;
    virtual void LoadAd(const AdRequest& request) = 0;

    Engine::Event<std::shared_ptr<INativeAd>> OnNativeAdLoaded;
    Engine::Event<LoadAdError> OnAdFailedToLoad;
    Engine::Event<> OnNativeAdClicked;
    Engine::Event<> OnNativeAdClosed;
};

class IMobileAds {
public:
    using AppOpenLoadCallback = std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<LoadAdError>)>;

    virtual ~IMobileAds() = default;

    // Nothing needs to wait for start-up; the callback may be empty.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool enabled) = 0;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;

    // The anchored adaptive banner size for the current orientation; AdSize::FullWidth for
    // the full width of the screen.
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;

    // Answers once: with the ad, or with a null ad and the error.
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                               AppOpenLoadCallback callback) = 0;

    // A loader of native ads for the unit.
    virtual std::shared_ptr<IAdLoader> CreateNativeAdLoader(const std::string& adUnitId) = 0;
};

}  // namespace Sdk
