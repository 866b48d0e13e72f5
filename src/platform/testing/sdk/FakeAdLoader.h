#pragma once
// A native-ad loader of the fake mobile-ads SDK: records its requests; the test delivers an ad
// or a failure, and raises clicks and closes.

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/IMobileAds.h"
#include "platform/testing/sdk/FakeDelivery.h"
#include "platform/testing/sdk/FakeNativeAd.h"

namespace SdkFakes {

class FakeAdLoader : public Sdk::IAdLoader {
public:
    explicit FakeAdLoader(std::string unitId) : adUnitId(std::move(unitId)) {}
    void LoadAd(const Sdk::AdRequest& request) override { requests.push_back(request); }

    // Delivers an ad (a fresh one with the default assets when none is given) and returns it.
    std::shared_ptr<FakeNativeAd> Delivers(std::shared_ptr<FakeNativeAd> ad = nullptr) {
        if (!ad) ad = std::make_shared<FakeNativeAd>();
        delivery_.Post([this, ad] { OnNativeAdLoaded.Raise(ad); });
        return ad;
    }
    void FailsToLoad(Sdk::LoadAdError error) {
        delivery_.Post([this, error] { OnAdFailedToLoad.Raise(error); });
    }
    void Clicked() {
        delivery_.Post([this] { OnNativeAdClicked.Raise(); });
    }
    void Closed() {
        delivery_.Post([this] { OnNativeAdClosed.Raise(); });
    }

    const std::string adUnitId;
    std::vector<Sdk::AdRequest> requests;

private:
    FakeDelivery delivery_;
};

}  // namespace SdkFakes
