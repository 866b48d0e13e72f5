#pragma once
// A banner view of the fake mobile-ads SDK: records the requests and visibility calls; the
// test says when it loads, fails, opens full-screen content and pays.

#include <string>
#include <vector>

#include "platform/sdk/IMobileAds.h"
#include "platform/testing/sdk/CallLog.h"
#include "platform/testing/sdk/FakeDelivery.h"

namespace SdkFakes {

class FakeBannerView : public Sdk::IBannerView {
public:
    FakeBannerView(std::string unitId, Sdk::AdSize adSize, Sdk::AdPosition adPosition)
        : adUnitId(std::move(unitId)), size(adSize), position(adPosition) {}

    void LoadAd(const Sdk::AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    Sdk::ResponseInfo GetResponseInfo() const override { return responseInfo; }

    // The test's side; a destroyed view raises nothing.
    void Loads();
    void FailsToLoad(Sdk::LoadAdError error);
    void OpensFullScreenContent();
    void Pays(Sdk::AdValue value);

    const std::string adUnitId;
    const Sdk::AdSize size;
    const Sdk::AdPosition position;
    std::vector<Sdk::AdRequest> requests;
    bool visible = true;  // a new banner view shows once loaded, unless hidden
    bool destroyed = false;
    CallLog calls;
    // What GetResponseInfo answers.
    Sdk::ResponseInfo responseInfo{"fake-response", "FakeAdapter", {"FakeAdapter", "FakeSource"}};

private:
    void Deliver(std::function<void()> fn);
    FakeDelivery delivery_;
};

}  // namespace SdkFakes
