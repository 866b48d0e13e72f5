#pragma once
// The mobile-ads SDK for tests: records start-up and options, keeps every banner view and
// native loader it creates, and holds app-open loads until the test answers them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/IMobileAds.h"
#include "platform/testing/sdk/CallLog.h"
#include "platform/testing/sdk/FakeAdLoader.h"
#include "platform/testing/sdk/FakeAppOpenAd.h"
#include "platform/testing/sdk/FakeBannerView.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeMobileAds : public Sdk::IMobileAds {
public:
    void Initialize(std::function<void()> onComplete) override;
    void SetRaiseAdEventsOnMainThread(bool enabled) override;
    void SetiOSAppPauseOnBackground(bool pause) override;
    Sdk::AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;
    std::shared_ptr<Sdk::IBannerView> CreateBannerView(const std::string& adUnitId, Sdk::AdSize size,
                                                       Sdk::AdPosition position) override;
    void LoadAppOpenAd(const std::string& adUnitId, Sdk::ScreenOrientation orientation, const Sdk::AdRequest& request,
                       AppOpenLoadCallback callback) override;
    std::shared_ptr<Sdk::IAdLoader> CreateNativeAdLoader(const std::string& adUnitId) override;

    // --- The test's side. ---
    // Answers every Initialize call made so far.
    void FinishInitialization();
    // Answers the oldest unanswered app-open load with a new ad (returned) or with an error.
    std::shared_ptr<FakeAppOpenAd> AppOpenLoadSucceeds();
    bool AppOpenLoadFails(Sdk::LoadAdError error = {{Sdk::MobileAdsErrorCode::NoFill, "fake", "No fill"}});
    size_t pendingAppOpenLoads() const;

    struct AppOpenLoad {
        std::string adUnitId;
        Sdk::ScreenOrientation orientation;
        Sdk::AdRequest request;
        AppOpenLoadCallback callback;
        bool answered = false;
    };

    CallLog calls;
    bool initialized = false;
    bool raiseAdEventsOnMainThread = false;
    bool appPauseOnBackground = false;
    int screenWidthDp = 360;
    std::vector<std::shared_ptr<FakeBannerView>> bannerViews;
    std::vector<AppOpenLoad> appOpenLoads;
    std::vector<std::shared_ptr<FakeAdLoader>> nativeLoaders;

private:
    AppOpenLoad* OldestUnanswered();
    FakeDelivery delivery_;
    std::vector<std::function<void()>> initWaiters_;
};

}  // namespace SdkFakes
