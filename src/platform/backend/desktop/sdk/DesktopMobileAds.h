#pragma once
// The mobile-ads SDK on the desktop, served by the house-ad network: banner views in the bottom
// slot (a request with "collapsible" = "bottom" opens expanded until its collapse control is
// tapped), app-open ads on the SDK overlay with an AdClose button, and native ads whose assets
// come from the creatives of ads.json.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/desktop/sdk/HouseAdNetwork.h"
#include "platform/sdk/IMobileAds.h"

namespace Sdk {

// Native ads of the desktop stand-in also take taps on the views registered with them.
class IClickableNativeAd {
public:
    virtual ~IClickableNativeAd() = default;
    // A tap on one of the registered views raises the loader's clicked event. False when the
    // object is not one of them.
    virtual bool PerformClick(Engine::GameObject* view) = 0;
};

class DesktopMobileAds : public IMobileAds {
public:
    // screenWidthDp: the full width of the screen in density-independent pixels.
    DesktopMobileAds(HouseAdNetwork& network, int screenWidthDp = 360);
    ~DesktopMobileAds() override;

    void Initialize(std::function<void()> onComplete) override;
    void SetRaiseAdEventsOnMainThread(bool enabled) override { raiseOnMainThread_ = enabled; }
    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    std::shared_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoadCallback callback) override;
    std::shared_ptr<IAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    bool IsInitialized() const { return initialized_; }
    bool raiseAdEventsOnMainThread() const { return raiseOnMainThread_; }
    bool appPauseOnBackground() const { return pauseOnBackground_; }
    // Collapses the expanded collapsible banner on screen (its collapse control). False if none.
    bool CollapseBanner();

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool initialized_ = false;
    bool initializing_ = false;
    bool raiseOnMainThread_ = false;
    bool pauseOnBackground_ = false;
    std::vector<std::function<void()>> initWaiters_;
};

}  // namespace Sdk
