// The orchestrator with the desktop house-ad network: what a person sees at a transition and
// behind a lock button.

#include "AdsFixture.h"
#include "platform/backend/desktop/sdk/DesktopMediationAds.h"
#include "platform/sdk/HouseAdFixture.h"

using namespace AdsTest;

namespace {

// Runs the orchestrator against the desktop house-ad network instead of the mediation fake, so a
// real overlay opens and is closed by tapping "AdClose". The tests count how often the caller's
// action runs and check that against the moment the overlay opens, finishes its countdown or
// closes.
class HouseAdsTest : public AdsFixture {
protected:
    HouseAdsTest() {
        Engine::Random::InitState(7);
        Create();
        Seconds(3);  // the SDK starts and both full-screen ads load
    }
    bool OverlayShowing() { return network.overlay().IsShowing(); }

    Sdk::HouseAdNetwork network{runtime, SdkTest::ConfigFrom(SdkTest::kAdsJson)};
    Sdk::DesktopMediationAds houseAds{network};
    // Members are built before the constructor body, so Create() already finds this service.
    // Destruction runs in reverse, which withdraws the service before the ads and network it
    // points to are gone.
    Engine::ScopedService<Sdk::IMediationAds> houseService{&houseAds};
};

TEST_F(HouseAdsTest, TransitionHappensOnceTheInterstitialIsClosed) {
    int transitions = 0;
    ads->ShowAdUnit([&] { ++transitions; }, "btn_click", nullptr, false);
    EXPECT_EQ(transitions, 1) << "no first-use mark yet: no ad";
    EXPECT_FALSE(OverlayShowing());

    ads->SetDone();
    ads->ShowAdUnit([&] { ++transitions; }, "btn_click", nullptr, false);
    Frame();
    ASSERT_TRUE(OverlayShowing());
    Seconds(20);
    EXPECT_EQ(transitions, 1) << "the transition waits while the ad is on screen";
    ASSERT_TRUE(network.overlay().Tap("AdClose"));
    Frame();
    EXPECT_EQ(transitions, 2);
    // The list covers the whole test, so the first request, made without the first-use mark, must
    // have reported nothing.
    EXPECT_EQ(attribution.EventNames(),
              (std::vector<std::string>{"af_inters_call_show", "af_inters_passed_capping_time", "af_inters_available",
                                        "af_inters_displayed"}));
    EXPECT_EQ(appOpen.values, (std::vector<bool>{true, false}));
}

TEST_F(HouseAdsTest, RewardedPaysOnlyWhenWatchedToItsEnd) {
    int unlocks = 0;
    ads->ShowRewardVideo([&] { ++unlocks; }, "");
    Seconds(2);
    ASSERT_TRUE(OverlayShowing());
    ASSERT_TRUE(network.overlay().Tap("AdClose"));
    Seconds(2);
    EXPECT_EQ(unlocks, 0) << "closed before the countdown ended";

    ads->ShowRewardVideo([&] { ++unlocks; }, "");
    Seconds(5.5);
    ASSERT_TRUE(OverlayShowing());
    // The overlay is still open here, so the reward is tied to the countdown and not to closing;
    // the last check makes sure that closing does not pay again.
    EXPECT_EQ(unlocks, 1) << "paid once the countdown ran out";
    ASSERT_TRUE(network.overlay().Tap("AdClose"));
    Seconds(1);
    EXPECT_EQ(unlocks, 1);
}

}  // namespace
