// Rewarded ads behind the lock buttons: the unlock runs when the reward is earned, a short
// moment later, and nothing is granted when no ad is ready.

#include "AdsFixture.h"
#include "ParamName.h"

using namespace AdsTest;

namespace {

using Strings = std::vector<std::string>;

// An unlock waits in the static slot AdsManager::actionRewarded from the request until its reward
// pays it, a close drops it or a newer request takes its place. The tests raise the SDK's events
// by hand through the fake mediation and count payouts in a local variable.
class RewardVideoTest : public AdsFixture {
protected:
    // The callback keeps a reference to the caller's counter, so that counter must live until no
    // payout can still arrive.
    void ShowReady(int& paid) {
        RewardedReady();
        ads->ShowRewardVideo([&paid] { ++paid; }, "");
    }
};

// The payout comes 0.2 s after the reward on real time (the game is paused here), and no
// interstitial may follow within the interval.
TEST_F(RewardVideoTest, EarnedRewardPaysShortlyAfterAndBlocksInterstitials) {
    Started();
    MarkFirstUseDone();
    remote().inter_ad_capping_time = 5;
    Engine::Time::SetTimeScale(0.0f);
    int paid = 0;
    ShowReady(paid);
    EXPECT_EQ(Calls("ShowRewardedAd(reward-0001)"), 1u);
    EXPECT_TRUE(appOpen.Last());
    EXPECT_TRUE(ads->isAdsShowing);

    mediation.Displays(MediationFormat::Rewarded, "reward-0001");
    mediation.Rewards("reward-0001");
    Frame();
    EXPECT_EQ(paid, 0) << "the frame that delivers the reward";
    // The two steps close in on the wait from both sides: 0.19 s is still too early, and 0.19 +
    // 0.01 = 0.20 s pays.
    Frame(0.19);
    EXPECT_EQ(paid, 0) << "0.19 s after the reward";
    Frame(0.01);
    EXPECT_EQ(paid, 1) << "0.2 s after the reward";
    // The whole list is compared, so a missing, repeated or reordered attribution event fails
    // here.
    EXPECT_EQ(attribution.EventNames(),
              (Strings{"af_rewarded_call_show", "af_rewarded_successfullyloaded", "af_rewarded_available",
                       "af_rewarded_displayed", "af_rewarded_completed"}));
    EXPECT_EQ(Placements("reward_ad"), (Strings{"RewardedVideoAdDisplayedEvent", "RewardedVideoAdRewardedEvent",
                                                "RewardedVideoAdRewardedEvent_"}));

    // The close comes after the payout here. It must clear the app-open flag without paying again.
    mediation.Hides(MediationFormat::Rewarded, "reward-0001");
    Frame();
    EXPECT_FALSE(appOpen.Last());
    EXPECT_EQ(paid, 1);

    // An interstitial is ready, so only the running interval can hold it back. The transition
    // still runs at once, and the single show counted at the end belongs to the request made after
    // the 5 s.
    InterstitialReady();
    int transitions = 0;
    ads->ShowAdUnit([&] { ++transitions; }, "next", nullptr, false);
    EXPECT_EQ(transitions, 1);
    EXPECT_TRUE(log->Contains("miss time"));
    Seconds(5);
    ads->ShowAdUnit([&] { ++transitions; }, "next", nullptr, false);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u) << "the interval ended";
}

// Closing before the reward is earned pays nothing, then or at the next interstitial's close:
// the unlock would be content for an ad nobody watched.
TEST_F(RewardVideoTest, ClosedWithoutRewardPaysNothingNowOrLater) {
    Started();
    MarkFirstUseDone();
    int paid = 0;
    ShowReady(paid);
    mediation.Displays(MediationFormat::Rewarded, "reward-0001");
    mediation.Hides(MediationFormat::Rewarded, "reward-0001");
    // One second is well past the 0.2 s payout wait, so a payout that was merely late would show
    // up too.
    Seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(appOpen.Last());
    EXPECT_FALSE(static_cast<bool>(AdsManager::actionRewarded)) << "the unearned unlock is dropped";

    // The next full-screen ad is closed as well, because an unlock left in the static slot could
    // still be run by a later ad's events.
    InterstitialReady();
    int transitions = 0;
    ads->ShowAdUnit([&] { ++transitions; }, "back", nullptr, false);
    CloseInterstitial();
    EXPECT_EQ(transitions, 1);
    EXPECT_EQ(paid, 0);
}

// An ad closed in the short wait after its reward still pays once.
TEST_F(RewardVideoTest, ClosedRightAfterTheRewardStillPaysOnce) {
    // The first-use mark is left unset: it holds back interstitials, while rewarded ads pay
    // without it.
    Started();
    int paid = 0;
    ShowReady(paid);
    mediation.Displays(MediationFormat::Rewarded, "reward-0001");
    mediation.Rewards("reward-0001");
    // This frame takes in the reward before the close is raised, so the close falls inside the 0.2
    // s wait and must not cancel the payout.
    Frame();
    mediation.Hides(MediationFormat::Rewarded, "reward-0001");
    Frame();
    EXPECT_EQ(paid, 0);
    Seconds(0.5);
    EXPECT_EQ(paid, 1);
    Seconds(1);
    EXPECT_EQ(paid, 1);
}

// One slot holds the unlock. The first request ends unpaid, the second fills the slot, and the one
// reward that follows pays the second alone.
TEST_F(RewardVideoTest, ANewRequestReplacesTheUnpaidOne) {
    Started();
    int first = 0, second = 0;
    ShowReady(first);
    mediation.Hides(MediationFormat::Rewarded, "reward-0001");
    Frame();
    ShowReady(second);
    mediation.Rewards("reward-0001");
    Seconds(0.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Unlike a close, a failed display keeps the unlock in its slot and leaves the app-open flag set.
// The ad is requested again within half a second.
TEST_F(RewardVideoTest, DisplayFailureKeepsTheRequestAndReloads) {
    Started();
    int paid = 0;
    ShowReady(paid);
    mediation.FailsToDisplay(MediationFormat::Rewarded, "reward-0001");
    Frame();
    EXPECT_EQ(Placements("reward_ad"), Strings{"RewardedVideoAdShowFailedEvent"});
    EXPECT_TRUE(appOpen.Last()) << "the app-open flag is left as it was";
    EXPECT_TRUE(static_cast<bool>(AdsManager::actionRewarded));
    Seconds(0.5);
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 1u);
    EXPECT_EQ(paid, 0);
}

// The toasts are compared as a whole list, so their order counts. The text in what also names the
// test case.
struct NotReadyCase {
    const char* what;
    Engine::System::NetworkReachability network;
    Strings toasts;
    std::string analyticsPlacement;
};

class RewardNotReady : public AdsFixture, public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(RewardNotReady, ShowsToastsAndGrantsNothing) {
    const auto& c = GetParam();
    Started();
    reachability.state = c.network;
    int paid = 0;
    ads->ShowRewardVideo([&] { ++paid; }, "");
    // The wait outlasts the 0.2 s payout delay, so a delayed grant would be caught as well as an
    // immediate one.
    Seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(toast.messages, c.toasts);
    EXPECT_EQ(Placements("reward_ad"), Strings{c.analyticsPlacement});
    EXPECT_EQ(attribution.EventNames(), Strings{"af_rewarded_call_show"});
    EXPECT_EQ(Calls("ShowRewardedAd(reward-0001)"), 0u);
    // The flag must not be written at all, not even to false: a request that shows no ad leaves
    // app-open ads alone.
    EXPECT_TRUE(appOpen.values.empty());
}

// Wifi and carrier data must give the same result. Being offline adds a second toast after the
// first and changes the analytics placement.
INSTANTIATE_TEST_SUITE_P(
    Reachability, RewardNotReady,
    ::testing::Values(NotReadyCase{"on wifi",
                                   Engine::System::NetworkReachability::ReachableViaLocalAreaNetwork,
                                   {"Ads not ready yet!"},
                                   "RewardedVideoAdNotReady_InternetReady"},
                      NotReadyCase{"on carrier data",
                                   Engine::System::NetworkReachability::ReachableViaCarrierDataNetwork,
                                   {"Ads not ready yet!"},
                                   "RewardedVideoAdNotReady_InternetReady"},
                      NotReadyCase{"offline",
                                   Engine::System::NetworkReachability::NotReachable,
                                   {"Ads not ready yet!", "No internet connection!"},
                                   "RewardedVideoAdNotReady_InternetNotReady"}),
    NameFromWhat());

TEST_F(RewardVideoTest, InterstitialsSwitchedOffStillShowRewardedAds) {
    Started();
    MarkFirstUseDone();
    remote().inter_ad_on_off = false;
    int paid = 0;
    ShowReady(paid);
    EXPECT_EQ(Calls("ShowRewardedAd(reward-0001)"), 1u);
    // The last argument makes the ad earn its reward on the way, so the payout is due 0.2 s later,
    // within the half second below.
    mediation.PlaysThrough(MediationFormat::Rewarded, "reward-0001", true);
    Seconds(0.5);
    EXPECT_EQ(paid, 1);
    ASSERT_EQ(attribution.revenues.size(), 1u) << "the rewarded impression's revenue is reported";
}

TEST_F(RewardVideoTest, DebugBuildUnlocksAtOnceWithoutAnySdk) {
    AdsManager::SetDebugBuild(true);
    Create();
    RewardedReady();
    int paid = 0;
    ads->ShowRewardVideo([&] { ++paid; }, "");
    // No frame runs between the request and this check, so a debug build pays inside the call
    // itself, without the 0.2 s wait.
    EXPECT_EQ(paid, 1);
    ads->ShowBanner();
    ads->ShowMRECsBottom();
    ads->TryInitAndRequestAd();
    // Over a minute passes so that work the three calls above may have put off would also reach
    // the fake SDK and be seen.
    Seconds(70);
    EXPECT_TRUE(mediation.calls.all().empty()) << "a debug build never touches the SDK";
    EXPECT_TRUE(attribution.events.empty());
}

// Covers both ends of the setting: the flag in the build settings reaches the manager, and
// settings text that leaves it out parses to false.
TEST_F(RewardVideoTest, DebugIsABuildSetting) {
    build.adsDebug = true;
    Create();
    EXPECT_TRUE(ads->isDebug);
    EXPECT_TRUE(mediation.calls.all().empty());
    auto parsed = BuildSettings::Parse(kTestBuildSettings);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(parsed.value().adsDebug) << "off when the file does not say";
}

}  // namespace
