/*
 * Checks the SDK fakes that other tests lean on. Code under test calls a fake as it would the SDK,
 * the test then decides the outcome with a control method such as LoadSucceeds or AnswerUpdate,
 * and the resulting callbacks wait in the main thread dispatcher until RunDispatcher delivers
 * them. The tests therefore look at the state both before and after delivery. Some fakes also keep
 * a record of the calls made to them, which is compared as text.
 */
#include <gtest/gtest.h>

#include "platform/engine/MainThreadDispatcher.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/sdk/FakeConsent.h"
#include "platform/testing/sdk/FakeMediationAds.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "platform/testing/sdk/FakeRemoteConfig.h"
#include "platform/testing/sdk/FakeSdkCore.h"

using namespace SdkFakes;

namespace {

// Delivers what the fakes have queued so far; leaving it out makes a test see no answers.
void RunDispatcher() { Engine::MainThreadDispatcher::RunPending(); }

// The dispatcher's queue is shared by the whole process, so it's emptied before and after each
// test. A callback left behind would run in a later test with references to locals that no longer
// exist.
class FakesTest : public ::testing::Test {
protected:
    FakesTest() { Engine::MainThreadDispatcher::Clear(); }
    ~FakesTest() override { Engine::MainThreadDispatcher::Clear(); }
};

TEST_F(FakesTest, MediationEventsArriveThroughTheDispatcherInTheOrderTheTestGives) {
    FakeMediationAds ads;
    std::vector<std::string> seen;
    ads.OnSdkInitializedEvent.Subscribe([&](auto) { seen.push_back("initialised"); });
    ads.Rewarded.OnAdLoaded.Subscribe([&](const std::string& unit, auto) { seen.push_back("loaded " + unit); });
    ads.Rewarded.OnAdDisplayed.Subscribe([&](const auto&, auto) { seen.push_back("displayed"); });
    ads.Rewarded.OnAdRevenuePaid.Subscribe(
        [&](const auto&, const Sdk::MediationAdInfo& info) { seen.push_back("paid " + std::to_string(info.Revenue)); });
    ads.Rewarded.OnAdReceivedReward.Subscribe([&](const auto&, auto, auto) { seen.push_back("rewarded"); });
    ads.Rewarded.OnAdHidden.Subscribe([&](const auto&, auto) { seen.push_back("hidden"); });

    ads.SetSdkKey("key-from-build");
    ads.InitializeSdk();
    // This only queues the event. IsInitialized turns true when the event is delivered, so code
    // can't see the SDK as ready before its handlers could have heard of it.
    ads.FinishInitialization();
    EXPECT_FALSE(ads.IsInitialized());
    RunDispatcher();
    EXPECT_TRUE(ads.IsInitialized());

    ads.LoadRewardedAd("rw");
    ads.LoadSucceeds(MediationFormat::Rewarded, "rw");
    EXPECT_FALSE(ads.IsRewardedAdReady("rw")) << "ready once the loaded event arrives";
    RunDispatcher();
    EXPECT_TRUE(ads.IsRewardedAdReady("rw"));

    ads.ShowRewardedAd("rw");
    EXPECT_FALSE(ads.IsRewardedAdReady("rw")) << "a shown ad is used up";
    // One call queues the whole showing: displayed, paid, rewarded and hidden. Until the
    // dispatcher runs, seen holds just the two earlier entries.
    ads.PlaysThrough(MediationFormat::Rewarded, "rw", true);
    EXPECT_EQ(seen.size(), 2u);
    RunDispatcher();
    // std::to_string prints a double with six decimals, hence "0.001200".
    EXPECT_EQ(seen, (std::vector<std::string>{"initialised", "loaded rw", "displayed", "paid 0.001200", "rewarded",
                                              "hidden"}));
    // The record holds the calls the app would make. Control methods such as FinishInitialization
    // and the IsRewardedAdReady queries don't appear in it.
    EXPECT_EQ(ads.calls.all(), (std::vector<std::string>{"SetSdkKey(key-from-build)", "InitializeSdk()",
                                                         "LoadRewardedAd(rw)", "ShowRewardedAd(rw)"}));
    // A banner can't be hidden by this control. The misuse throws at once, not through the
    // dispatcher, so a mistaken test stops at the faulty line.
    EXPECT_THROW(ads.Hides(MediationFormat::Banner, "b"), std::logic_error);
}

TEST_F(FakesTest, MediationBannerCallsAreKeptPerUnit) {
    FakeMediationAds ads;
    std::string failure;
    ads.Banner.OnAdLoadFailed.Subscribe([&](const auto&, const Sdk::MediationErrorInfo& e) { failure = e.Message; });
    ads.CreateBanner("bn", Sdk::MediationBannerPosition::BottomCenter);
    ads.SetBannerExtraParameter("bn", "adaptive_banner", "false");
    ads.SetBannerWidth("bn", 320);
    ads.ShowBanner("bn");
    // The failed load reaches the handler but leaves the banner's record as it was: still visible,
    // with its width and extras.
    ads.LoadFails(MediationFormat::Banner, "bn", {204, "No fill"});
    RunDispatcher();
    // An unknown unit gives a null record, so this must stop the test before the pointer is used
    // below.
    ASSERT_NE(ads.BannerRecordOf("bn"), nullptr);
    EXPECT_TRUE(ads.BannerRecordOf("bn")->visible);
    EXPECT_EQ(ads.BannerRecordOf("bn")->extras.at("adaptive_banner"), "false");
    EXPECT_EQ(ads.BannerRecordOf("bn")->width, 320);
    EXPECT_EQ(failure, "No fill");
    // Banners and MRecs are recorded apart, so the unit name "bn" isn't found here.
    EXPECT_EQ(ads.MRecRecordOf("bn"), nullptr);
}

TEST_F(FakesTest, RemoteConfigFetchWaitsForTheTestAndReadsAfterActivation) {
    FakeRemoteConfig config;
    config.SetDefaultsAsync({{"inter_ad_on_off", true}, {"time_load_startapp", int32_t{6}}});
    std::vector<Sdk::TaskStatus> answers;
    config.FetchAsync(0, [&](Sdk::TaskStatus s) { answers.push_back(s); });
    config.FetchAsync(0, [&](Sdk::TaskStatus s) { answers.push_back(s); });
    // The status is Pending as soon as a fetch starts, without waiting for the dispatcher.
    EXPECT_EQ(config.Info().LastFetchStatus, Sdk::FetchStatus::Pending);
    RunDispatcher();
    EXPECT_TRUE(answers.empty());

    // Two fetches are waiting and this answers one of them; the other stays open until FetchFails
    // below.
    ASSERT_TRUE(config.FetchSucceeds({{"time_load_startapp", "12.9"}}, 42));
    RunDispatcher();
    EXPECT_EQ(answers, std::vector<Sdk::TaskStatus>{Sdk::TaskStatus::RanToCompletion});
    EXPECT_EQ(config.Info().FetchTime, 42);
    // A fetched value is held back until ActivateAsync, so the default 6 is still read. Afterwards
    // the text "12.9" reads as the number 12.9.
    EXPECT_EQ(config.GetValue("time_load_startapp").DoubleValue(), 6) << "not active yet";
    config.ActivateAsync();
    EXPECT_EQ(config.GetValue("time_load_startapp").DoubleValue(), 12.9);
    // The fetch didn't contain this key, so its default outlives the activation.
    EXPECT_TRUE(config.GetValue("inter_ad_on_off").BooleanValue());

    ASSERT_TRUE(config.FetchFails(Sdk::FetchFailureReason::Throttled, Sdk::TaskStatus::Faulted, 99));
    // No fetch is waiting any more, so there is nothing to answer and the control returns false.
    EXPECT_FALSE(config.FetchFails());
    RunDispatcher();
    EXPECT_EQ(answers.back(), Sdk::TaskStatus::Faulted);
    EXPECT_EQ(config.Info().LastFetchFailureReason, Sdk::FetchFailureReason::Throttled);
    EXPECT_EQ(config.Info().ThrottledEndTime, 99);
    EXPECT_EQ(config.fetchCacheExpirations, (std::vector<double>{0, 0}));
}

TEST_F(FakesTest, ConsentAnswersEachKindOfRequestSeparately) {
    FakeConsent consent;
    std::vector<std::string> answers;
    // Builds a callback that notes which request was answered, with the error message if there is
    // one, as in "form:closed". It refers to answers, which must outlive delivery.
    auto record = [&](const char* what) {
        return [&answers, what](std::optional<Sdk::FormError> e) {
            answers.push_back(std::string(what) + (e ? ":" + e->Message : ""));
        };
    };
    consent.Update({}, record("update"));
    consent.LoadAndShowConsentFormIfRequired(record("form"));
    // No privacy options form was asked for, and the two other waiting requests don't count as
    // one.
    EXPECT_FALSE(consent.AnswerPrivacyOptionsForm());
    consent.canRequestAds = true;
    consent.status = Sdk::ConsentStatus::Obtained;
    // The form is answered before the update although it was requested later, and the callbacks
    // arrive in the order of the answers.
    EXPECT_TRUE(consent.AnswerConsentForm(Sdk::FormError{1, "closed"}));
    EXPECT_TRUE(consent.AnswerUpdate());
    RunDispatcher();
    EXPECT_EQ(answers, (std::vector<std::string>{"form:closed", "update"}));
    EXPECT_TRUE(consent.CanRequestAds());
    // Reset also takes back the permission set by hand above, and it's recorded as a call.
    consent.Reset();
    EXPECT_FALSE(consent.CanRequestAds());
    EXPECT_EQ(consent.calls.Count("Reset"), 1u);
}

TEST_F(FakesTest, AnswersOfAFakeThatIsGoneAreDropped) {
    bool called = false;
    {
        // The inner scope destroys the fake while its answer is still queued. The later dispatcher
        // run must skip that answer, or code would hear from an SDK object that is gone.
        FakeSdkCore core;
        core.CheckAndFixDependenciesAsync([&](Sdk::DependencyStatus) { called = true; });
        EXPECT_TRUE(core.Answer(Sdk::DependencyStatus::Available));
    }
    RunDispatcher();
    EXPECT_FALSE(called);
}

TEST_F(FakesTest, MobileAdsHoldsAppOpenLoadsAndDestroyedBannersStaySilent) {
    FakeMobileAds ads;
    std::vector<std::string> seen;
    ads.LoadAppOpenAd("aoa", Sdk::ScreenOrientation::Portrait, {},
                      [&](std::shared_ptr<Sdk::IAppOpenAd> ad, std::optional<Sdk::LoadAdError> e) {
                          seen.push_back(ad ? "ad" : "error " + e->Message);
                      });
    ads.LoadAppOpenAd("aoa", Sdk::ScreenOrientation::Portrait, {},
                      [&](std::shared_ptr<Sdk::IAppOpenAd> ad, std::optional<Sdk::LoadAdError> e) {
                          seen.push_back(ad ? "ad" : "error " + e->Message);
                      });
    // Each control settles one of the two waiting loads: this one hands over an ad, the next
    // reports the fake's default error, "No fill".
    auto ad = ads.AppOpenLoadSucceeds();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ads.AppOpenLoadFails());
    EXPECT_EQ(ads.pendingAppOpenLoads(), 0u);
    RunDispatcher();
    EXPECT_EQ(seen, (std::vector<std::string>{"ad", "error No fill"}));

    auto view = ads.CreateBannerView(
        "bn", ads.GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(Sdk::AdSize::FullWidth),
        Sdk::AdPosition::Bottom);
    // The fake resolves FullWidth to a fixed 360, so tests don't depend on a screen.
    EXPECT_EQ(ads.bannerViews.at(0)->size.Width, 360);
    int paid = 0;
    view->OnAdPaid.Subscribe([&](Sdk::AdValue v) { paid += static_cast<int>(v.Value); });
    view->LoadAd({{{"collapsible", "bottom"}}});
    ads.bannerViews[0]->Pays({2500, "USD"});
    RunDispatcher();
    // This payment is queued before Destroy but not yet delivered, so it's dropped: paid stays at
    // 2500 and doesn't reach 5000.
    ads.bannerViews[0]->Pays({2500, "USD"});
    view->Destroy();
    RunDispatcher();
    EXPECT_EQ(paid, 2500);
    // The fake keeps its view after Destroy, so a test can still read the requests it received.
    EXPECT_EQ(ads.bannerViews[0]->requests.at(0).Extras.at("collapsible"), "bottom");
}

TEST_F(FakesTest, AnalyticsDescribesEventsAndCanFail) {
    FakeAnalytics analytics;
    // An empty parameter stays in the event and is described as "error=", so it can be told from a
    // missing one.
    analytics.LogEvent("inter_ad", {{"placement", std::string("InterstitialAdClickEvent")}, {"error", std::string()}});
    analytics.LogEvent("ad_impression", {{"value", 0.0025}});
    EXPECT_EQ(analytics.Described(), (std::vector<std::string>{"inter_ad(placement=InterstitialAdClickEvent, error=)",
                                                               "ad_impression(value=0.0025)"}));
    EXPECT_EQ(analytics.Last("ad_impression")->DoubleParam("value"), 0.0025);
    // The throwing call isn't recorded, so the count stays at 2.
    analytics.throwOnLog = true;
    EXPECT_THROW(analytics.LogEvent("x"), std::runtime_error);
    EXPECT_EQ(analytics.events.size(), 2u);
}

}  // namespace
