/*
 * Records what the code under test asks of the mobile-ads SDK and lets the test answer the
 * requests that need one. Start-up callbacks and app-open loads are stored until
 * FinishInitialization or one of the app-open answers posts them through delivery_. Banner views
 * and native loaders are made at once and shared with the caller, so the test can drive the same
 * objects.
 */
#include "platform/testing/sdk/FakeMobileAds.h"

namespace SdkFakes {

void FakeMobileAds::Initialize(std::function<void()> onComplete) {
    calls.Add("Initialize");
    initWaiters_.push_back(std::move(onComplete));
}

void FakeMobileAds::SetRaiseAdEventsOnMainThread(bool enabled) {
    calls.Add(std::string("SetRaiseAdEventsOnMainThread(") + (enabled ? "true" : "false") + ")");
    raiseAdEventsOnMainThread = enabled;
}

void FakeMobileAds::SetiOSAppPauseOnBackground(bool pause) {
    calls.Add(std::string("SetiOSAppPauseOnBackground(") + (pause ? "true" : "false") + ")");
    appPauseOnBackground = pause;
}

Sdk::AdSize FakeMobileAds::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    // FullWidth stands for the whole screen, 360 by default. The result is then {360, 50}, while a
    // width of 728 gives {728, 90}.
    int w = width == Sdk::AdSize::FullWidth ? screenWidthDp : width;
    return {w, w >= 728 ? 90 : 50};
}

std::shared_ptr<Sdk::IBannerView> FakeMobileAds::CreateBannerView(const std::string& adUnitId, Sdk::AdSize size,
                                                                  Sdk::AdPosition position) {
    calls.Add("CreateBannerView(" + adUnitId + ")");
    auto view = std::make_shared<FakeBannerView>(adUnitId, size, position);
    bannerViews.push_back(view);
    return view;
}

void FakeMobileAds::LoadAppOpenAd(const std::string& adUnitId, Sdk::ScreenOrientation orientation,
                                  const Sdk::AdRequest& request, AppOpenLoadCallback callback) {
    calls.Add("LoadAppOpenAd(" + adUnitId + ")");
    appOpenLoads.push_back({adUnitId, orientation, request, std::move(callback)});
}

std::shared_ptr<Sdk::IAdLoader> FakeMobileAds::CreateNativeAdLoader(const std::string& adUnitId) {
    calls.Add("CreateNativeAdLoader(" + adUnitId + ")");
    auto loader = std::make_shared<FakeAdLoader>(adUnitId);
    nativeLoaders.push_back(loader);
    return loader;
}

void FakeMobileAds::FinishInitialization() {
    // Takes the waiters out now, so an Initialize call made after this one waits for the next
    // FinishInitialization.
    auto waiters = std::move(initWaiters_);
    initWaiters_.clear();
    delivery_.Post([this, waiters = std::move(waiters)] {
        // Set before the callbacks run, so they already see it. It is set even when nobody waited.
        initialized = true;
        for (auto& w : waiters)
            if (w) w();
    });
}

// Answered loads stay in the list for the test to inspect, so the oldest open one is found by its
// flag. The pointer holds only until appOpenLoads grows.
FakeMobileAds::AppOpenLoad* FakeMobileAds::OldestUnanswered() {
    for (auto& load : appOpenLoads)
        if (!load.answered) return &load;
    return nullptr;
}

size_t FakeMobileAds::pendingAppOpenLoads() const {
    size_t n = 0;
    for (auto& load : appOpenLoads)
        if (!load.answered) ++n;
    return n;
}

std::shared_ptr<FakeAppOpenAd> FakeMobileAds::AppOpenLoadSucceeds() {
    AppOpenLoad* load = OldestUnanswered();
    if (!load) return nullptr;
    // Marked now, not on delivery, so two answers in the same frame go to two different loads.
    load->answered = true;
    auto ad = std::make_shared<FakeAppOpenAd>(load->adUnitId);
    // Copies the callback instead of keeping load, because a new load before delivery may
    // reallocate the vector.
    delivery_.Post([callback = load->callback, ad] {
        if (callback) callback(ad, std::nullopt);
    });
    // The test gets the ad before the callback has run, so it can prepare it first.
    return ad;
}

bool FakeMobileAds::AppOpenLoadFails(Sdk::LoadAdError error) {
    AppOpenLoad* load = OldestUnanswered();
    if (!load) return false;
    load->answered = true;
    delivery_.Post([callback = load->callback, error] {
        if (callback) callback(nullptr, error);
    });
    return true;
}

}  // namespace SdkFakes
