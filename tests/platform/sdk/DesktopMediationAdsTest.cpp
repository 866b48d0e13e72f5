/*
 * Drives DesktopMediationAds on top of the house ad network from the fixture, using simulated
 * time. The constructor turns the interstitial and rewarded callbacks into short strings in one
 * shared list, so a test can compare the whole sequence of an ad's life. A usual test starts the
 * SDK, loads a unit, runs the clock past the load, shows the ad, taps the overlay and checks the
 * list. Banner tests look at the bottom slot instead and count callbacks with their own counters.
 */
#include <gtest/gtest.h>

#include "HouseAdFixture.h"
#include "platform/backend/desktop/sdk/DesktopMediationAds.h"

using namespace Sdk;

namespace {

// Declared after ads, the connections in keep are destroyed first, so the handlers are detached
// before the events they listen to go away.
class MediationTest : public SdkTest::HouseAdTest {
protected:
    MediationTest() : ads(network) {
        // The cast gives both pointers one type, which a braced list in a range-for needs. It also
        // lets one loop subscribe to the events that the two formats share.
        for (auto* e : {&ads.Interstitial, static_cast<MediationFullscreenEvents*>(&ads.Rewarded)}) {
            // The prefix is local to one pass of the loop, so each handler captures its own copy.
            // A load of "rw" is then recorded as "rewarded.loaded:rw".
            std::string p = e == &ads.Interstitial ? "inter." : "rewarded.";
            keep.push_back(e->OnAdLoaded.Subscribe([this, p](auto u, auto) { events.push_back(p + "loaded:" + u); }));
            // Failures end with their code, so a test can check the reason with the same string
            // comparison.
            keep.push_back(e->OnAdLoadFailed.Subscribe([this, p](auto u, MediationErrorInfo err) {
                events.push_back(p + "loadFailed:" + u + ":" + std::to_string(err.Code));
            }));
            keep.push_back(
                e->OnAdDisplayed.Subscribe([this, p](auto u, auto) { events.push_back(p + "displayed:" + u); }));
            keep.push_back(e->OnAdDisplayFailed.Subscribe([this, p](auto u, MediationErrorInfo err, auto) {
                events.push_back(p + "displayFailed:" + u + ":" + std::to_string(err.Code));
            }));
            keep.push_back(e->OnAdClicked.Subscribe([this, p](auto u, auto) { events.push_back(p + "clicked:" + u); }));
            keep.push_back(e->OnAdHidden.Subscribe([this, p](auto u, auto) { events.push_back(p + "hidden:" + u); }));
            // The full info is kept apart from the strings, so that amounts can be checked without
            // changing the expected sequences.
            keep.push_back(e->OnAdRevenuePaid.Subscribe([this, p](auto u, MediationAdInfo info) {
                events.push_back(p + "revenue:" + u);
                revenue.push_back(info);
            }));
        }
        // Only the rewarded format has this event, so it is subscribed outside the loop.
        keep.push_back(ads.Rewarded.OnAdReceivedReward.Subscribe(
            [this](auto u, MediationReward, auto) { events.push_back("rewarded.reward:" + u); }));
    }

    // The key has to be set before the SDK is initialized, or it will not start. Starting takes
    // time as well, hence the half second before the check.
    void StartSdk() {
        ads.SetSdkKey("test-sdk-key-from-settings");
        ads.InitializeSdk();
        Run(0.5);
        ASSERT_TRUE(ads.IsInitialized());
    }

    DesktopMediationAds ads;
    std::vector<Engine::ScopedConnection> keep;
    std::vector<MediationAdInfo> revenue;
};

TEST_F(MediationTest, ShownInterstitialReportsDisplayedRevenueThenHiddenOnClose) {
    StartSdk();
    ads.LoadInterstitial("inter-unit");
    EXPECT_FALSE(ads.IsInterstitialReady("inter-unit"));
    Run(0.6);
    ASSERT_TRUE(ads.IsInterstitialReady("inter-unit"));

    ads.ShowInterstitial("inter-unit");
    // The one event so far is the load. The displayed and revenue events follow on the next frame.
    EXPECT_TRUE(events.size() == 1) << "nothing is raised from inside the show call";
    Frame();
    ASSERT_TRUE(network.overlay().IsShowing());
    EXPECT_EQ(network.overlay().Current()->kind, SdkOverlayKind::Interstitial);
    EXPECT_EQ(network.overlay().Current()->title, "Night Owl Puzzles");
    EXPECT_FALSE(ads.IsInterstitialReady("inter-unit")) << "a showing ad is used up";

    Run(30);  // an interstitial stays until it is closed
    EXPECT_TRUE(network.overlay().IsShowing());
    EXPECT_TRUE(network.overlay().Tap("AdCallToAction"));
    EXPECT_TRUE(network.overlay().Tap("AdClose"));
    // The tap closes the overlay at once, while the hidden event is only expected after the frame
    // that follows.
    EXPECT_FALSE(network.overlay().IsShowing());
    Frame();

    std::vector<std::string> expected = {"inter.loaded:inter-unit", "inter.displayed:inter-unit",
                                         "inter.revenue:inter-unit", "inter.clicked:inter-unit",
                                         "inter.hidden:inter-unit"};
    EXPECT_EQ(events, expected);
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_DOUBLE_EQ(revenue[0].Revenue, 0.0012);
    EXPECT_EQ(revenue[0].NetworkName, "HouseAds");
    EXPECT_EQ(revenue[0].AdUnitIdentifier, "inter-unit");
    EXPECT_EQ(revenue[0].AdFormat, "INTER");
}

// Time is counted from the show call. The reward is still missing at 1.5 + 3.4 = 4.9 s and present
// at 5.1 s, so it falls due at about 5 s.
TEST_F(MediationTest, RewardedPaysOnlyAfterItsCountdown) {
    StartSdk();
    ads.LoadRewardedAd("rw");
    Run(0.6);
    ads.ShowRewardedAd("rw");
    Run(1.5);
    ASSERT_TRUE(network.overlay().IsShowing());
    EXPECT_EQ(network.overlay().Current()->kind, SdkOverlayKind::Rewarded);
    // About 3.5 s are left before the reward at this point, and the view reads 4.
    EXPECT_FLOAT_EQ(network.overlay().Current()->countdown, 4);
    Run(3.4);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded.reward:rw"), 0) << "paid before the countdown ended";
    Run(0.2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "rewarded.reward:rw"), 1);
    EXPECT_TRUE(network.overlay().IsShowing()) << "the ad stays until closed";
    network.overlay().Tap("AdClose");
    Run(0.1);

    std::vector<std::string> expected = {"rewarded.loaded:rw", "rewarded.displayed:rw", "rewarded.revenue:rw",
                                         "rewarded.reward:rw", "rewarded.hidden:rw"};
    EXPECT_EQ(events, expected);
    EXPECT_DOUBLE_EQ(revenue.at(0).Revenue, 0.004);
}

TEST_F(MediationTest, RewardedClosedEarlyIsHiddenWithoutReward) {
    StartSdk();
    ads.LoadRewardedAd("rw");
    Run(0.6);
    ads.ShowRewardedAd("rw");
    // Closing at 2 s is well before the reward is due at about 5 s. The ten seconds after it pass
    // that moment, so a countdown still running behind the closed ad would show up as an extra
    // event.
    Run(2);
    network.overlay().Tap("AdClose");
    Run(10);
    std::vector<std::string> expected = {"rewarded.loaded:rw", "rewarded.displayed:rw", "rewarded.revenue:rw",
                                         "rewarded.hidden:rw"};
    EXPECT_EQ(events, expected);
    // A shown ad is spent even when it earned nothing, so the unit has to be loaded again.
    EXPECT_FALSE(ads.IsRewardedAdReady("rw"));
}

// Each case changes one condition and leaves the others good, so the expected code has a single
// cause. A null adsJson keeps the fixture's configuration.
struct LoadFailureCase {
    const char* name;
    const char* adsJson;
    bool online;
    bool startSdk;
    int expectedCode;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const LoadFailureCase& c, std::ostream* out) { *out << c.name; }

class MediationLoadFailureTest : public ::testing::WithParamInterface<LoadFailureCase>, public MediationTest {};

TEST_P(MediationLoadFailureTest, LoadFailsWithItsReason) {
    const auto& c = GetParam();
    if (c.adsJson) network.SetConfig(SdkTest::ConfigFrom(c.adsJson));
    if (c.startSdk) StartSdk();
    // Set after the start, so that the SDK comes up under the fixture's own check and the load is
    // the step that meets the offline state.
    network.SetOnlineCheck([online = c.online] { return online; });
    ads.LoadInterstitial("inter-unit");
    Run(1);
    // Exactly one event is expected, so each failure must be reported once and with no loaded
    // event beside it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "inter.loadFailed:inter-unit:" + std::to_string(c.expectedCode));
    EXPECT_FALSE(ads.IsInterstitialReady("inter-unit"));

    // Showing an ad that did not load fails to display instead of hanging.
    events.clear();
    ads.ShowInterstitial("inter-unit");
    Frame();
    ASSERT_EQ(events.size(), 1u);
    // The code is the same in all three cases: showing reports that no ad is ready, whatever made
    // the load fail.
    EXPECT_EQ(events[0], "inter.displayFailed:inter-unit:" + std::to_string(MediationErrorCode::AdNotReady));
    EXPECT_FALSE(network.overlay().IsShowing());
}

// NeverFills fixes the load delay at 0.5 s, inside the one second that the test waits.
INSTANTIATE_TEST_SUITE_P(
    Reasons, MediationLoadFailureTest,
    ::testing::Values(LoadFailureCase{"NeverFills", R"({"fill": "never", "loadLatency": {"min": 0.5, "max": 0.5}})",
                                      true, true, MediationErrorCode::NoFill},
                      LoadFailureCase{"Offline", nullptr, false, true, MediationErrorCode::NoNetwork},
                      LoadFailureCase{"SdkNotStarted", nullptr, true, false, MediationErrorCode::SdkNotInitialized}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationTest, WithoutSdkKeyTheSdkNeverStarts) {
    Engine::ScopedLogCapture log;
    bool raised = false;
    auto c = ads.OnSdkInitializedEvent.Subscribe([&](auto) { raised = true; });
    // SetSdkKey is left out on purpose. The call must log an error, and a second later the SDK
    // must still be down with its event unraised.
    ads.InitializeSdk();
    Run(1);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(raised);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "no SDK key"));
}

TEST_F(MediationTest, BannerAndMRecShowInTheBottomSlotAndPayOncePerAd) {
    StartSdk();
    // The counters come before the connections, so the handlers that refer to them are dropped
    // first at the end of the test.
    int bannerPaid = 0, mrecPaid = 0, mrecClicked = 0, bannerLoaded = 0;
    Engine::ScopedConnection a = ads.Banner.OnAdRevenuePaid.Subscribe([&](auto, auto) { ++bannerPaid; });
    Engine::ScopedConnection b = ads.MRec.OnAdRevenuePaid.Subscribe([&](auto, auto) { ++mrecPaid; });
    Engine::ScopedConnection c = ads.MRec.OnAdClicked.Subscribe([&](auto, auto) { ++mrecClicked; });
    Engine::ScopedConnection d = ads.Banner.OnAdLoaded.Subscribe([&](auto, auto) { ++bannerLoaded; });

    // Creating a unit also loads it: no load call follows, yet one loaded event is counted below.
    ads.CreateBanner("banner", MediationBannerPosition::BottomCenter);
    // These settings are made while the banner is hidden and must still hold when it is shown.
    ads.SetBannerExtraParameter("banner", "adaptive_banner", "false");
    ads.SetBannerBackgroundColor("banner", Engine::Color::black());
    ads.SetBannerWidth("banner", 1080);
    ads.CreateMRec("mrec", MediationBannerPosition::BottomCenter);
    Run(1);
    EXPECT_EQ(bannerLoaded, 1);
    EXPECT_EQ(network.bottomSlot().Top(), nullptr) << "created units stay hidden until shown";
    EXPECT_EQ(bannerPaid, 0);

    ads.ShowBanner("banner");
    Frame();
    ASSERT_NE(network.bottomSlot().Top(), nullptr);
    EXPECT_EQ(network.bottomSlot().Top()->format, HouseAdFormat::Banner);
    EXPECT_EQ(network.bottomSlot().Top()->width, 1080);
    EXPECT_EQ(network.bottomSlot().Top()->background.a, 1.0f);
    EXPECT_EQ(ads.BannerStateOf("banner")->extras.at("adaptive_banner"), "false");
    // Payment is tied to the first showing, not to the load: the count was still 0 while the
    // loaded banner was hidden.
    EXPECT_EQ(bannerPaid, 1);

    ads.HideBanner("banner");
    ads.ShowBanner("banner");
    Frame();
    EXPECT_EQ(bannerPaid, 1) << "showing the same ad again is no new impression";

    // Both units use the same slot, so the banner is hidden first to leave the MRec as the one on
    // top.
    ads.HideBanner("banner");
    ads.UpdateMRecPosition("mrec", MediationBannerPosition::BottomCenter);
    ads.ShowMRec("mrec");
    Frame();
    ASSERT_NE(network.bottomSlot().Top(), nullptr);
    EXPECT_EQ(network.bottomSlot().Top()->format, HouseAdFormat::MRec);
    EXPECT_EQ(network.bottomSlot().Top()->height, 250);
    EXPECT_EQ(mrecPaid, 1);
    EXPECT_TRUE(network.bottomSlot().TapTop());
    Frame();
    EXPECT_EQ(mrecClicked, 1);
    ads.HideMRec("mrec");
    // Hiding empties the slot at once, with no frame needed.
    EXPECT_EQ(network.bottomSlot().Top(), nullptr);
}

TEST_F(MediationTest, FlakyFillGivesBothOutcomes) {
    // Delays of at most 0.3 s mean that all loads have finished within the one second run below.
    network.SetConfig(SdkTest::ConfigFrom(
        R"({"fill": "flaky", "fillRate": 0.5, "loadLatency": {"min": 0.1, "max": 0.3},
            "creatives": [{"id": "a"}]})"));
    StartSdk();
    int loaded = 0, failed = 0;
    Engine::ScopedConnection a = ads.Interstitial.OnAdLoaded.Subscribe([&](auto, auto) { ++loaded; });
    Engine::ScopedConnection b = ads.Interstitial.OnAdLoadFailed.Subscribe([&](auto, auto) { ++failed; });
    for (int i = 0; i < 40; ++i) {
        // A separate unit for each load keeps the requests independent of one another.
        ads.LoadInterstitial("u" + std::to_string(i));
    }
    Run(1);
    // The sum shows that no load goes unanswered. At a fill rate of 0.5 about 20 of the 40 should
    // fall on each side, so asking for more than 5 leaves wide room for chance and still catches a
    // rate stuck near 0 or 1.
    EXPECT_EQ(loaded + failed, 40);
    EXPECT_GT(loaded, 5);
    EXPECT_GT(failed, 5);
}

}  // namespace
