#pragma once
// An app-open ad of the fake mobile-ads SDK: counts Show calls; the test says when it opens,
// pays, closes or fails to present.

#include <string>

#include "platform/sdk/IMobileAds.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeAppOpenAd : public Sdk::IAppOpenAd {
public:
    explicit FakeAppOpenAd(std::string unitId) : adUnitId(std::move(unitId)) {}
    void Show() override { ++showCalls; }

    void Opens() {
        delivery_.Post([this] { OnAdFullScreenContentOpened.Raise(); });
    }
    void Closes() {
        delivery_.Post([this] { OnAdFullScreenContentClosed.Raise(); });
    }
    void FailsToPresent(Sdk::AdError error) {
        delivery_.Post([this, error] { OnAdFullScreenContentFailed.Raise(error); });
    }
    void Pays(Sdk::AdValue value) {
        delivery_.Post([this, value] { OnAdPaid.Raise(value); });
    }

    const std::string adUnitId;
    int showCalls = 0;

private:
    FakeDelivery delivery_;
};

}  // namespace SdkFakes
