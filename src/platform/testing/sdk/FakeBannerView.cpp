/*
 * Logs each call made on the banner and tracks its visibility, while the test's methods raise the
 * SDK events through Deliver.
 */
#include "platform/testing/sdk/FakeBannerView.h"

namespace SdkFakes {

void FakeBannerView::LoadAd(const Sdk::AdRequest& request) {
    calls.Add("LoadAd");
    requests.push_back(request);
}

void FakeBannerView::Show() {
    calls.Add("Show");
    visible = true;
}

void FakeBannerView::Hide() {
    calls.Add("Hide");
    visible = false;
}

void FakeBannerView::Destroy() {
    calls.Add("Destroy");
    destroyed = true;
    visible = false;
}

void FakeBannerView::Deliver(std::function<void()> fn) {
    delivery_.Post([this, fn = std::move(fn)] {
        // The check is inside the posted function, so it sees the state at delivery: a Destroy
        // that comes between posting and running still silences the event.
        if (!destroyed) fn();
    });
}

void FakeBannerView::Loads() {
    Deliver([this] { OnBannerAdLoaded.Raise(); });
}
void FakeBannerView::FailsToLoad(Sdk::LoadAdError error) {
    Deliver([this, error] { OnBannerAdLoadFailed.Raise(error); });
}
void FakeBannerView::OpensFullScreenContent() {
    Deliver([this] { OnAdFullScreenContentOpened.Raise(); });
}
void FakeBannerView::Pays(Sdk::AdValue value) {
    Deliver([this, value] { OnAdPaid.Raise(value); });
}

}  // namespace SdkFakes
