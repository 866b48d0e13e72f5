// SDK start-up and the loading of every format: the doubling back-off after failures, the
// not-started SDK, and starting again once the network is back.

#include "AdsFixture.h"
#include "ParamName.h"

using namespace AdsTest;

namespace {

using Strings = std::vector<std::string>;

// The delays all count from the frame that delivers the finished initialization. Each wait stops
// one 0.1 s frame short and the next frame brings the load: 0.2 + 0.1 gives 0.3 s, another 0.1 +
// 0.1 gives 0.5 s, and another 0.9 + 0.1 gives 1.5 s.
TEST_F(AdsFixture, StartUpSetsTheKeyAndLoadsEachFormatOnItsDelay) {
    Create();
    EXPECT_EQ(mediation.calls.all(), (Strings{"SetSdkKey(test-key)", "InitializeSdk()"}));
    mediation.FinishInitialization();
    Frame();
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 1u) << "the interstitial loads at once";
    Seconds(0.2);
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 0u);
    Frame();
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 1u) << "0.3 s later";
    Seconds(0.1);
    EXPECT_EQ(Calls("CreateMRec(00000000000000aa)"), 0u);
    Frame();
    EXPECT_EQ(Calls("CreateMRec(00000000000000aa)"), 1u) << "0.5 s later";
    Seconds(0.9);
    EXPECT_EQ(Calls("CreateBanner(banner-0001)"), 0u);
    Frame();
    EXPECT_EQ(Calls("CreateBanner(banner-0001)"), 1u) << "1.5 s later";
    EXPECT_EQ(Calls("ShowBanner(banner-0001)") + Calls("ShowMRec(00000000000000aa)"), 0u)
        << "banner and MREC stay hidden until a screen asks";
}

TEST_F(AdsFixture, ADuplicateManagerRemovesItself) {
    Create();
    AdsManager* first = ads;
    auto* second = Engine::GameObject::Create("AdsManager (2)")->AddComponent<AdsManager>();
    Frame();
    EXPECT_EQ(AdsManager::instance.Get(), first);
    EXPECT_EQ(runtime.FindObjectsOfType<AdsManager>().size(), 1u);
    (void)second;
    // The SDK was started by the first manager alone; the second went away without a start of its
    // own.
    EXPECT_EQ(Calls("InitializeSdk()"), 1u);
}

// Each row takes away one service and leaves the other: with noBuildSettings true the SDK is still
// registered, with false the build settings are.
struct MissingServiceCase {
    const char* what;
    bool noBuildSettings;
    std::string error;
};

class MissingAdService : public AdsFixture, public ::testing::WithParamInterface<MissingServiceCase> {};

// A run without unit ids or without the SDK logs why and lets every transition go on.
TEST_P(MissingAdService, NoAdsShowAndTransitionsGoOn) {
    const auto& c = GetParam();
    // Both replacements must stand before Create, which runs the frame in which the manager
    // starts.
    Engine::ScopedService<BuildSettings> noBuild{c.noBuildSettings ? nullptr : &build};
    Engine::ScopedService<Sdk::IMediationAds> noSdk{c.noBuildSettings ? &mediation : nullptr};
    Create();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, c.error));
    EXPECT_TRUE(ads->isDebug);
    // First use is over and an interstitial is ready, so neither can be the reason that no ad
    // shows.
    MarkFirstUseDone();
    InterstitialReady();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    ads->ShowBanner();
    // No frame has run since ShowAdUnit, so the continuation was called directly and not on a
    // later tick.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(mediation.calls.all().empty());
}

// NameFromWhat turns "no build settings" into the case name NoBuildSettings.
INSTANTIATE_TEST_SUITE_P(Services, MissingAdService,
                         ::testing::Values(MissingServiceCase{"no build settings", true,
                                                              "AdsManager: no build settings, no ads will show"},
                                           MissingServiceCase{"no mediation sdk", false,
                                                              "AdsManager: no mediation ad SDK, no ads will show"}),
                         NameFromWhat());

// One row per ad format. Banner and MREC have no separate load call here: their retry is another
// create call, which is what attempt counts.
struct BackoffCase {
    const char* what;
    MediationFormat format;
    std::string unit;
    std::string attempt;       // the SDK call that each retry makes
    std::string failureEvent;  // the attribution event of a failure, if any
};

class LoadBackoff : public AdsFixture, public ::testing::WithParamInterface<BackoffCase> {
protected:
    // Fails the current load and checks that the next attempt comes exactly `delay` seconds
    // (real time) after the failure arrived.
    void FailAndExpectRetryAfter(double delay) {
        const auto& c = GetParam();
        // There must be a load under way to fail. Started leaves the first one, and each round
        // ends with the retry that the next round fails.
        mediation.LoadFails(c.format, c.unit);
        Frame();
        // Counted after the frame that delivers the failure, since calls pile up over the rounds.
        // For a delay of 2, the 19 frames up to 1.9 s must add nothing and the 20th exactly one
        // call.
        size_t before = Calls(c.attempt);
        Seconds(delay - 0.1);
        EXPECT_EQ(Calls(c.attempt), before) << "too early, " << delay << " s wait";
        Frame();
        EXPECT_EQ(Calls(c.attempt), before + 1) << "after " << delay << " s";
    }
};

TEST_P(LoadBackoff, WaitsDoubleUpToAMinuteAndResetOnSuccess) {
    const auto& c = GetParam();
    Started();
    // With game time frozen, a back-off that waited on scaled time would not end, so the retries
    // below prove that it runs on real time.
    Engine::Time::SetTimeScale(0.0f);
    // The sixth wait reaches 64 s and the seventh stays there, where plain doubling would give 128
    // s.
    for (double delay : {2, 4, 8, 16, 32, 64, 64}) FailAndExpectRetryAfter(delay);
    mediation.LoadSucceeds(c.format, c.unit);
    Frame();
    FailAndExpectRetryAfter(2);
    if (!c.failureEvent.empty()) {
        // Seven failures in the loop and one after the success make eight. The exact match also
        // shows that the successful load sends no attribution event.
        Strings eight(8, c.failureEvent);
        EXPECT_EQ(attribution.EventNames(), eight);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadBackoff,
                         ::testing::Values(BackoffCase{"interstitial", MediationFormat::Interstitial, "inter-0001",
                                                       "LoadInterstitial(inter-0001)", "af_inters_load_fail"},
                                           BackoffCase{"rewarded", MediationFormat::Rewarded, "reward-0001",
                                                       "LoadRewardedAd(reward-0001)", "af_rewarded_load_fail"},
                                           BackoffCase{"banner created anew", MediationFormat::Banner, "banner-0001",
                                                       "CreateBanner(banner-0001)", ""},
                                           BackoffCase{"mrec created anew", MediationFormat::MRec, "00000000000000aa",
                                                       "CreateMRec(00000000000000aa)", ""}),
                         NameFromWhat());

// Initialization is never finished here, so every attempt ends in the back-off. Counted from the
// direct call, the retries come at 2 s and at 2 + 4 = 6 s; with the call itself that makes the
// three attempts checked at the end, none of which reaches the SDK.
TEST_F(AdsFixture, InterstitialLoadBeforeTheSdkStartedBacksOff) {
    Create();
    ads->LoadInterstitial();
    EXPECT_EQ(log->Count("ReLoad Full Ads - Max Not Ready"), 1);
    Seconds(1.9);
    EXPECT_EQ(log->Count("Load Full Ads"), 1);
    Frame();
    EXPECT_EQ(log->Count("Load Full Ads"), 2) << "first retry after 2 s";
    Seconds(3.9);
    EXPECT_EQ(log->Count("Load Full Ads"), 2);
    Frame();
    EXPECT_EQ(log->Count("Load Full Ads"), 3) << "second retry 4 s later";
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 0u);
    EXPECT_EQ(ads->interstitialRetryAttempt, 3);
}

// Started has cleared the recorded calls, so the zero counts cover just the requests made here
// while an ad of that format is ready.
TEST_F(AdsFixture, AReadyInterstitialIsNotLoadedAgain) {
    Started();
    InterstitialReady();
    ads->LoadFullAds();
    EXPECT_TRUE(log->Contains("Load Full Ads - AdsIsReady - Not Load"));
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 0u);
    RewardedReady();
    ads->LoadRewardedAd();
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 0u);
}

TEST_F(AdsFixture, StartingAgainNeedsTheNetworkAndAStoppedSdk) {
    Create();
    // Forgets the key and initialize calls of the first start, so that the exact list further down
    // holds the second start alone.
    mediation.calls.Clear();
    reachability.state = Engine::System::NetworkReachability::NotReachable;
    ads->TryInitAndRequestAd();
    EXPECT_EQ(Calls("InitializeSdk()"), 0u);
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 0u) << "a stopped SDK loads nothing";
    EXPECT_TRUE(log->Contains("ReLoad Full Ads - Max Not Ready"));

    reachability.state = Engine::System::NetworkReachability::ReachableViaLocalAreaNetwork;
    ads->TryInitAndRequestAd();
    // The first initialization was never finished, so the SDK still counts as stopped and the
    // whole start is repeated, key first.
    EXPECT_EQ(mediation.calls.all(), (Strings{"SetSdkKey(test-key)", "InitializeSdk()"}));

    mediation.FinishInitialization();
    Frame();
    mediation.calls.Clear();
    // With the SDK running, the same call goes straight to loading. The counts are taken before
    // another frame runs, so the delayed start-up loads cannot be mixed in.
    ads->TryInitAndRequestAd();
    EXPECT_EQ(Calls("InitializeSdk()"), 0u);
    EXPECT_EQ(Calls("LoadRewardedAd(reward-0001)"), 1u);
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 1u);
}

// The remote id is set before the manager exists, and one second is enough to pass the 0.5 s delay
// of the MREC.
TEST_F(AdsFixture, RemoteMrecUnitReplacesTheBuiltInOne) {
    remote().mrec_ad_id = "00000000000000bb";
    Create();
    mediation.FinishInitialization();
    Seconds(1);
    EXPECT_EQ(Calls("CreateMRec(00000000000000bb)"), 1u);
    EXPECT_EQ(ads->MrecAdUnitId, "00000000000000bb");
}

// One frame delivers all four results, and the events keep the order in which they were raised. A
// failure carries the SDK's message, not its code. The MREC failure shows up in the log alone,
// which is why four results give three events.
TEST_F(AdsFixture, LoadEventsGoToAnalytics) {
    Started();
    mediation.LoadSucceeds(MediationFormat::Rewarded, "reward-0001");
    mediation.LoadFails(MediationFormat::Banner, "banner-0001", {204, "No fill"});
    mediation.LoadSucceeds(MediationFormat::Banner, "banner-0001");
    mediation.LoadFails(MediationFormat::MRec, "00000000000000aa", {204, "nothing to show"});
    Frame();
    EXPECT_EQ(analytics.Described(), (Strings{"reward_ad(placement=RewardedVideoAdLoadSuccessEvent, error=)",
                                              "banner_ad(placement=banner_load_fail, error=No fill)",
                                              "banner_ad(placement=banner_loaded, error=)"}));
    EXPECT_TRUE(log->Contains("========= mrec failed:nothing to show"));
}

}  // namespace
