// Interstitial requests at transitions: the outcome of each situation, the interval, and the
// continuation that must run exactly once whatever happens.

#include "AdsFixture.h"
#include "ParamName.h"

using namespace AdsTest;

namespace {

using Strings = std::vector<std::string>;

// None belongs to the rows where no ad shows. Both other endings must release the continuation and
// start the interval.
enum class Ending { None, Hidden, DisplayFailed };

// Rows fill these fields by position, so their order is part of the table, and fields left off the
// end keep their defaults. The interval row has to spell out adShown and ending just to reach
// missTime.
struct OutcomeCase {
    const char* what;
    // Runs when everything needed for an ad is already in place, so each row only has to spoil one
    // condition. It gets the fixture as AdsFixture, which limits it to that class's public
    // members.
    std::function<void(AdsFixture&)> arrange;
    bool debug = false;
    Strings attribution;
    bool adShown = false;
    // How the shown ad ends; the continuation must wait for it.
    Ending ending = Ending::None;
    bool missTime = false;
};

class ShowAdUnitOutcome : public AdsFixture, public ::testing::WithParamInterface<OutcomeCase> {};

// One row of the outcome table: which attribution events go out, whether an ad shows, and
// that the continuation runs once, at once or when the ad has gone, and never again.
TEST_P(ShowAdUnitOutcome, ContinuationRunsExactlyOnce) {
    const OutcomeCase& c = GetParam();
    AdsManager::SetDebugBuild(c.debug);
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    c.arrange(*this);
    // Setup and arrange may have left events and log lines behind. Clearing them makes the checks
    // below cover this one request.
    attribution.events.clear();
    log->Clear();

    int runs = 0;
    int hasAdRuns = 0;
    ads->ShowAdUnit([&] { ++runs; }, "end_call", [&] { ++hasAdRuns; }, false);

    // The position is recorded in every row, including those where no ad shows.
    EXPECT_EQ(AdsManager::forceAdsPosition, "end_call");
    EXPECT_EQ(attribution.EventNames(), c.attribution);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), c.adShown ? 1u : 0u);
    // The second callback runs as soon as an ad is sent to show, before the SDK reports it
    // displayed, and stays silent when there is none.
    EXPECT_EQ(hasAdRuns, c.adShown ? 1 : 0);
    EXPECT_EQ(log->Count("miss time"), c.missTime ? 1 : 0);
    if (!c.adShown) {
        EXPECT_EQ(runs, 1) << "no ad: the transition happens at once";
    } else {
        EXPECT_EQ(runs, 0) << "the transition waits for the ad";
        EXPECT_TRUE(appOpen.Last()) << "no app-open ad on the way back from the interstitial";
        mediation.Displays(MediationFormat::Interstitial, "inter-0001");
        // Each raised event is followed by a frame, which gives the manager its turn to handle it
        // before the checks.
        Frame();
        EXPECT_EQ(attribution.EventNames().back(), "af_inters_displayed");
        EXPECT_EQ(runs, 0);
        // A failed display must end the wait just as a close does. Otherwise the player would be
        // stuck at the transition.
        if (c.ending == Ending::Hidden) mediation.Hides(MediationFormat::Interstitial, "inter-0001");
        else mediation.FailsToDisplay(MediationFormat::Interstitial, "inter-0001");
        Frame();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(ads->CanShowInterAds()) << "the interval starts when the ad has gone";
    }

    // Late or repeated ad events never run it a second time.
    mediation.Hides(MediationFormat::Interstitial, "inter-0001");
    // In rows without an ad these events find no request behind them. Since the continuation has
    // already run, running it again would make the count 2.
    mediation.FailsToDisplay(MediationFormat::Interstitial, "inter-0001");
    Seconds(1);
    EXPECT_EQ(runs, 1);
}

// The attribution lists show how far each request got. The first three rows stop before any event,
// a running interval stops after af_inters_call_show, a missing ad stops after
// af_inters_passed_capping_time, and af_inters_available goes out only when an ad is shown.
const OutcomeCase kOutcomes[] = {
    {"debug build", [](AdsFixture&) {}, true, {}},
    {"no first use mark", [](AdsFixture& f) { f.store.DeleteKey("done_ads"); }, false, {}},
    {"interstitials switched off", [](AdsFixture& f) { f.remote().inter_ad_on_off = false; }, false, {}},
    {"interval running",
     [](AdsFixture& f) { f.ads->SetAdsInterval(); },
     false,
     {"af_inters_call_show"},
     false,
     Ending::None,
     true},
    {"no interstitial ready",
     [](AdsFixture& f) { f.mediation.SetReady(MediationFormat::Interstitial, "inter-0001", false); },
     false,
     {"af_inters_call_show", "af_inters_passed_capping_time"}},
    {"ready ad closed",
     [](AdsFixture&) {},
     false,
     {"af_inters_call_show", "af_inters_passed_capping_time", "af_inters_available"},
     true,
     Ending::Hidden},
    {"ready ad fails to display",
     [](AdsFixture&) {},
     false,
     {"af_inters_call_show", "af_inters_passed_capping_time", "af_inters_available"},
     true,
     Ending::DisplayFailed},
};

INSTANTIATE_TEST_SUITE_P(Table, ShowAdUnitOutcome, ::testing::ValuesIn(kOutcomes), NameFromWhat());

class ShowAdUnitTest : public AdsFixture {
protected:
    // Shows a ready interstitial at "end_call" and closes it; returns how often the
    // continuation ran.
    int ShowAndClose() {
        // A ready ad is used up by its show, so each round needs a new one. The close also starts
        // the interval, which several callers rely on.
        InterstitialReady();
        int runs = 0;
        ads->ShowAdUnit([&runs] { ++runs; }, "end_call", nullptr, false);
        mediation.PlaysThrough(MediationFormat::Interstitial, "inter-0001");
        Frame();
        return runs;
    }
};

TEST_F(ShowAdUnitTest, FreshInstallShowsNothingUntilTheFirstUseMark) {
    Started();
    InterstitialReady();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "btn_click", nullptr, false);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(attribution.events.empty());
    EXPECT_FALSE(ads->IsDone());

    // The second call is deliberate: it must find the mark already set and not save again, which
    // keeps the save count at 1.
    ads->SetDone();
    ads->SetDone();
    EXPECT_TRUE(ads->IsDone());
    EXPECT_EQ(store.GetInt("done_ads"), 1);
    EXPECT_EQ(store.SaveCount(), 1) << "the mark is written once and saved at once";

    ads->ShowAdUnit([&] { ++runs; }, "btn_click", nullptr, false);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u);
    // The count is still 1 from the first request, because this second continuation waits for its
    // ad to close.
    EXPECT_EQ(runs, 1);
}

// Two marks are kept apart: show_rate alone satisfies IsDone, while IsDoneFirstUse stays false
// until SetFirstUse is called.
TEST_F(ShowAdUnitTest, AnEarlierRatingMarkCountsAsFirstUse) {
    store.SetInt("show_rate", 1);
    Create();
    EXPECT_TRUE(ads->IsDone());
    EXPECT_FALSE(ads->IsDoneFirstUse());
    ads->SetFirstUse();
    EXPECT_TRUE(ads->IsDoneFirstUse());
}

// The interval runs on real time: with the game paused (time scale 0) it still ends.
TEST_F(ShowAdUnitTest, IntervalAfterAnAdRunsOnRealTime) {
    Started();
    MarkFirstUseDone();
    remote().inter_ad_capping_time = 10;
    Engine::Time::SetTimeScale(0.0f);
    ASSERT_EQ(ShowAndClose(), 1);

    // At 9.9 of 10 s the request is still refused although an ad is ready. The single frame
    // further down carries the clock past the end.
    Seconds(9.9);
    attribution.events.clear();
    InterstitialReady();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log->Contains("miss time"));
    EXPECT_EQ(attribution.EventNames(), Strings{"af_inters_call_show"});
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u);

    Frame();
    EXPECT_TRUE(ads->CanShowInterAds());
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 2u);
    // The refused request ran its continuation at once, making 1. The second one shows an ad, so
    // its continuation is still waiting.
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowAdUnitTest, IgnoringTheIntervalShowsAReadyAd) {
    Started();
    MarkFirstUseDone();
    ASSERT_EQ(ShowAndClose(), 1);
    // Makes sure the interval is really running, so that the final true argument is the only
    // reason the next ad can show.
    ASSERT_FALSE(ads->CanShowInterAds());

    InterstitialReady();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, true);
    // The count includes the ad shown by ShowAndClose: one from there and one from this request.
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 2u);
    EXPECT_EQ(runs, 0);
    CloseInterstitial();
    EXPECT_EQ(runs, 1);
}

// Several interval waits may run at once; each sets the flag when it ends, so the flag turns
// true at the end of the earliest one.
TEST_F(ShowAdUnitTest, OverlappingIntervalWaitsAreNotCancelled) {
    Started();
    remote().inter_ad_capping_time = 4;
    // With a 4 s interval the first wait covers 0 to 4 s and the second 2 to 6 s. The check at 4 s
    // already finds the flag true, although the second wait has 2 s left.
    ads->SetAdsInterval();
    Seconds(2);
    ads->SetAdsInterval();
    Seconds(2);
    EXPECT_TRUE(ads->CanShowInterAds()) << "the first wait ended";
    ads->CheckResetAdsInterval();
    EXPECT_TRUE(ads->CanShowInterAds()) << "nothing showed, so there is nothing to reset";
}

TEST_F(ShowAdUnitTest, ResetAfterAFullScreenAdRestartsTheInterval) {
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    // Passing no continuation is allowed: the ad shows all the same.
    ads->ShowAdUnit(nullptr, "next", nullptr, false);
    // The showing flag is set by the request itself, before the SDK reports a display.
    // CheckResetAdsInterval acts only while it is set.
    ASSERT_TRUE(ads->isAdsShowing);
    // The length is changed while the ad is up and still applies, because it is read when the
    // interval starts and not when the ad is shown.
    remote().inter_ad_capping_time = 3;
    ads->CheckResetAdsInterval();
    EXPECT_TRUE(log->Contains("Reset AdsShowing"));
    EXPECT_FALSE(ads->isAdsShowing);
    EXPECT_FALSE(ads->CanShowInterAds());
    Seconds(3);
    EXPECT_TRUE(ads->CanShowInterAds());
}

// A second request while an interstitial is on screen must not take over the first one's
// continuation: the first transition still happens when its ad closes.
TEST_F(ShowAdUnitTest, SecondRequestWhileAnAdIsOnScreenRunsAtOnce) {
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    int first = 0, second = 0;
    ads->ShowAdUnit([&] { ++first; }, "next", nullptr, false);
    // A fresh ad is ready and the interval is ignored, so the ad already on screen is the only
    // thing left to turn the second request away.
    InterstitialReady();
    ads->ShowAdUnit([&] { ++second; }, "back", nullptr, true);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u);
    CloseInterstitial();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// A continuation that asks for the next ad finds the slot free and keeps its own.
TEST_F(ShowAdUnitTest, ContinuationMayAskForTheNextAd) {
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    int second = 0;
    // The slot has to be emptied before its continuation is called. If it were emptied afterwards,
    // the nested request's continuation would be wiped and its transition would never happen.
    ads->ShowAdUnit(
        [&] {
            InterstitialReady();
            // The nested request ignores the interval, because the close that runs this
            // continuation also starts one.
            ads->ShowAdUnit([&] { ++second; }, "next", nullptr, true);
        },
        "back", nullptr, false);
    CloseInterstitial();
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 2u);
    EXPECT_EQ(second, 0);
    CloseInterstitial();
    EXPECT_EQ(second, 1);
}

TEST_F(ShowAdUnitTest, AManagerThatGoesTakesItsPendingContinuationsWithIt) {
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    RewardedReady();
    int runs = 0;
    // Rewarded and interstitial requests wait in separate static slots, so both can be pending at
    // once.
    ads->ShowRewardVideo([&] { ++runs; }, "");
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    ASSERT_TRUE(AdsManager::actionFullAds && AdsManager::actionRewarded);
    Engine::Destroy(ads->gameObject());
    Frame();
    // The slots are static and outlive the manager. One left filled would carry a lambda with
    // references to this test's locals into the next test.
    EXPECT_FALSE(AdsManager::actionFullAds);
    EXPECT_FALSE(AdsManager::actionRewarded);
    EXPECT_EQ(runs, 0);
}

TEST_F(ShowAdUnitTest, FailingAttributionNeverStopsTheTransition) {
    Started();
    MarkFirstUseDone();
    attribution.throwOnCall = true;
    int runs = 0;
    // No interstitial is ready yet, so this covers the path without an ad. The second request
    // below covers the path with one, where the hasAd callback throws too.
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    EXPECT_EQ(runs, 1);

    InterstitialReady();
    ads->ShowAdUnit([&] { ++runs; }, "next", [] { throw std::runtime_error("hasAd failed"); }, false);
    EXPECT_EQ(Calls("ShowInterstitial(inter-0001)"), 1u);
    EXPECT_EQ(runs, 1);
    CloseInterstitial();
    EXPECT_EQ(runs, 2);
}

TEST_F(ShowAdUnitTest, MissingRemoteSettingsStillLetTheTransitionHappen) {
    Started();
    MarkFirstUseDone();
    // The settings vanish after start-up, so the manager must look them up again and cope with
    // finding none.
    RemoteConfigControl::instance.Reset();
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "next", nullptr, false);
    EXPECT_EQ(runs, 1);
}

TEST_F(ShowAdUnitTest, InterstitialEventsGoToAnalyticsWithThePosition) {
    Started();
    MarkFirstUseDone();
    ads->LoadInterstitial();
    // The 3 s between the request and its success are what the TimeLoad_3 suffix reports.
    Seconds(3.0);
    mediation.LoadSucceeds(MediationFormat::Interstitial, "inter-0001");
    Frame();
    ads->ShowAdUnit(nullptr, "select_sound", nullptr, false);
    mediation.Clicks(MediationFormat::Interstitial, "inter-0001");
    mediation.PlaysThrough(MediationFormat::Interstitial, "inter-0001");
    Frame();
    // Clicks and closes are each reported twice, first plain and then with the position added, so
    // totals can be read with or without the place.
    EXPECT_EQ(Placements("inter_ad"), (Strings{"InterstitialAdLoadedEvent", "InterstitialAdLoadedEvent_TimeLoad_3",
                                               "InterstitialAdClickEvent", "InterstitialAdClickEvent_select_sound",
                                               "InterstitialAdClosedEvent", "InterstitialAdClosedEvent_select_sound"}));
    const auto* impression = analytics.Last("ad_impression");
    ASSERT_NE(impression, nullptr) << "the paid impression is reported";
    EXPECT_EQ(impression->Param("ad_format"), "INTER");
    ASSERT_EQ(attribution.revenues.size(), 1u);
    EXPECT_FALSE(appOpen.Last()) << "the flag is cleared once the ad has gone";

    // The closed ad is replaced half a second later.
    mediation.calls.Clear();
    Seconds(0.4);
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 0u);
    Frame();
    EXPECT_EQ(Calls("LoadInterstitial(inter-0001)"), 1u);
}

TEST_F(ShowAdUnitTest, DisplayFailureLeavesTheAppOpenFlagAndIsLogged) {
    Started();
    MarkFirstUseDone();
    InterstitialReady();
    ads->ShowAdUnit(nullptr, "next", nullptr, false);
    mediation.FailsToDisplay(MediationFormat::Interstitial, "inter-0001", {-5201, "no activity"});
    Frame();
    EXPECT_TRUE(log->Contains("Interstitial failed to display with error code: no activity"));
    EXPECT_EQ(Placements("inter_ad").back(), "InterstitialAdShowFailedEvent");
    // Compares every write and not just the last: the flag was set once by the request, and the
    // failed display did not touch it.
    EXPECT_EQ(appOpen.values, std::vector<bool>{true});
}

}  // namespace
