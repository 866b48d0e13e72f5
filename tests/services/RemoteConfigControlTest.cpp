/*
 * Plays the boot of the remote settings against the fakes of ServicesFixture and checks how the
 * dependency check, the fetch and the consent step hand over to one another. A frame starts the
 * check, an Available answer leads to one fetch, and the end of that fetch, good or bad, leads to
 * the consent request. The tests take the SDK's side: they answer the check and end the fetch by
 * hand, then run a frame before reading results. The settings store links the runs, since a later
 * control reads from it what an earlier one stored.
 */
#include "ServicesFixture.h"
#include "services/FirebaseManager.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"

using namespace ServicesTest;
using Sdk::DependencyStatus;

namespace {

class RemoteConfigControlTest : public ServicesFixture {
protected:
    // The boot scene's three services, as the scene wires them.
    void CreateBootServices() {
        // All three components share one object, so destroying firebase's object takes the whole
        // set away, as the failed-fetch test does between cases. The wiring has to be done before
        // the first Frame(), which starts the checks.
        Engine::GameObject* root = Engine::GameObject::Create("Firebase");
        consent = root->AddComponent<GDPRManager>();
        config = root->AddComponent<RemoteConfigControl>();
        config->gDPRManager = consent;
        config->OnFetchDone = [this] { ++fetchDoneCalls; };
        firebase = root->AddComponent<FirebaseManager>();
    }
    // First frame starts the checks; the SDK core answers the first one.
    void BootUntilFetch() {
        // Returns with the fetch still out. The caller must end it, through Succeed() or
        // remote.FetchEnds(), before anything that follows a fetch can be expected.
        CreateBootServices();
        Frame();
        AnswerCheck(DependencyStatus::Available);
    }
    // Values are passed as text and the control converts them. The default fetch time is
    // 2026-12-22 12:00:00 UTC. A failing ASSERT_TRUE leaves only this helper, so the calling test
    // runs on.
    void Succeed(std::map<std::string, std::string> values, int64_t fetchTime = 1797940800) {
        ASSERT_TRUE(remote.FetchSucceeds(std::move(values), fetchTime));
        Frame();
    }

    GDPRManager* consent = nullptr;
    RemoteConfigControl* config = nullptr;
    FirebaseManager* firebase = nullptr;
    // Counts over the whole test, so a test that boots more than once must set it back to 0
    // itself.
    int fetchDoneCalls = 0;
};

TEST_F(RemoteConfigControlTest, FreshInstallReadsSwitchesOffUntilTheFetchAndStoresTheFetchedValues) {
    BootUntilFetch();
    ASSERT_TRUE(firebase->isInitialized);
    EXPECT_EQ(core.defaultInstanceReads, 1);
    EXPECT_TRUE(log->Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(log->Contains("Fetching data..."));
    ASSERT_EQ(remote.pendingFetches(), 1u);
    EXPECT_EQ(remote.fetchCacheExpirations.at(0), 0.0) << "every fetch asks the server";

    // Stored defaults of a fresh install: every switch off, the built-in unit ids.
    EXPECT_FALSE(config->inter_ad_on_off);
    EXPECT_FALSE(config->banner_ad_MAX_on_off);
    EXPECT_FALSE(config->native_ad_on_off);
    EXPECT_FALSE(config->mrec_ad_on_off);
    EXPECT_FALSE(config->rate_on_off);
    EXPECT_EQ(config->time_load_startapp, 6);
    EXPECT_EQ(config->mrec_ad_id, "00000000000000aa");
    EXPECT_EQ(config->collap_ad_id, "pub-test/collapsible");
    // The defaults are registered with their types: std::get throws if the entry holds another
    // type, so this checks that the switch is a bool here, although the store keeps switches as
    // integers.
    EXPECT_EQ(std::get<bool>(remote.registeredDefaults.at(0).at("inter_ad_on_off")), false);
    EXPECT_EQ(std::get<std::string>(remote.registeredDefaults.at(0).at("native_ad_id")), "pub-test/native");
    EXPECT_EQ(remote.registeredDefaults.at(0).size(), 18u);
    EXPECT_EQ(consent->requestCount(), 0);

    // Only five keys are sent, so the others show what happens to a key that is absent. The
    // closing 0 is the fetch time, which the log prints as 1970-01-01 00:00:00.
    Succeed({{"inter_ad_on_off", "true"},
             {"inter_ad_capping_time", "20"},
             {"mrec_ad_id", ""},
             {"level_show_rate", "3"},
             {"time_refresh_banner", "45"}},
            0);
    EXPECT_TRUE(log->Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log->Contains("Remote data loaded and ready (last fetch time 1970-01-01 00:00:00)."));
    EXPECT_EQ(remote.activations, 1);
    EXPECT_TRUE(config->inter_ad_on_off);
    EXPECT_EQ(config->inter_ad_capping_time, 20);
    EXPECT_EQ(config->level_show_rate, 3);
    EXPECT_FALSE(config->banner_ad_MAX_on_off) << "a key the server lacks keeps its stored value";
    EXPECT_EQ(config->mrec_ad_id, "");
    EXPECT_EQ(AdUnitIdOverride(config->mrec_ad_id, build.mrecAdUnitId), "00000000000000aa")
        << "an empty remote unit id leaves the built-in one";
    EXPECT_EQ(AdUnitIdOverride(config->native_ad_id, build.nativeAdUnitId), "pub-test/native");
    EXPECT_EQ(consent->requestCount(), 1);
    EXPECT_EQ(fetchDoneCalls, 1);
    EXPECT_EQ(store.SaveCount(), 0) << "storing the values does not flush the store";

    // The next run reads the stored values back.
    Engine::GameObject* nextRun = Engine::GameObject::Create("NextRun");
    // This control fetches nothing. LoadData() alone fills its fields, so the 20 and the 45 below
    // can only come from the store.
    auto* again = nextRun->AddComponent<RemoteConfigControl>();
    EXPECT_EQ(RemoteConfigControl::instance.Get(), again) << "the last one created is the instance";
    again->LoadData();
    EXPECT_TRUE(again->inter_ad_on_off);
    EXPECT_EQ(again->inter_ad_capping_time, 20);
    EXPECT_EQ(again->time_refresh_banner, 45);
    EXPECT_EQ(again->mrec_ad_id, "");
    EXPECT_EQ(store.GetInt("inter_ad_on_off"), 1);
    // The fallback of 7 tells a stored 0 from an absent key: a switch the server did not send is
    // still written, otherwise this would read 7.
    EXPECT_EQ(store.GetInt("banner_ad_MAX_on_off", 7), 0);
}

TEST_F(RemoteConfigControlTest, IntegerSettingsAreTruncatedTowardZero) {
    struct Case {
        const char* remoteText;
        int32_t want;
    };
    // The cases separate truncation from its neighbours: flooring would turn -3.5 into -4, and
    // rounding would turn 0.99 into 1. Text that is no number gives 0, and 1e12, too large for 32
    // bits, stops at INT32_MAX.
    const Case cases[] = {{"12.9", 12}, {"-3.5", -3}, {"7", 7}, {"0.99", 0}, {"not a number", 0}, {"1e12", INT32_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remoteText);
        Engine::GameObject* go = Engine::GameObject::Create("Config");
        auto* control = go->AddComponent<RemoteConfigControl>();
        // Called directly, so no FirebaseManager or dependency check takes part. This test sets
        // neither gDPRManager nor OnFetchDone, so the fetch has to end properly without them.
        control->InitializeFirebase();
        Succeed({{"inter_ad_capping_time", c.remoteText}, {"time_auto_close_collap_banner", c.remoteText}});
        EXPECT_EQ(control->inter_ad_capping_time, c.want);
        EXPECT_EQ(control->time_auto_close_collap_banner, c.want);
        Engine::DestroyImmediate(go);
    }
}

TEST_F(RemoteConfigControlTest, AFailedFetchKeepsTheStoredValuesLogsAndStillStartsConsent) {
    struct Case {
        Sdk::TaskStatus task;
        Sdk::FetchStatus status;
        Sdk::FetchFailureReason reason;
        const char* taskLine;
        const char* infoLine;
    };
    // The task's status picks the first log line, the fetch's own status and reason the second,
    // and the two can disagree: in the last case the task ran to completion while the fetch is
    // still pending. That counts as no new data, so nothing is activated.
    const Case cases[] = {
        {Sdk::TaskStatus::Faulted, Sdk::FetchStatus::Failure, Sdk::FetchFailureReason::Error,
         "Fetch encountered an error.", "Fetch failed for unknown reason"},
        {Sdk::TaskStatus::Canceled, Sdk::FetchStatus::Failure, Sdk::FetchFailureReason::Throttled, "Fetch canceled.",
         "Fetch throttled until 2026-12-22 12:00:00"},
        {Sdk::TaskStatus::RanToCompletion, Sdk::FetchStatus::Pending, Sdk::FetchFailureReason::None,
         "Fetch completed successfully!", "Latest Fetch call still pending."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infoLine);
        log->Clear();
        store.DeleteAll();
        // Stored before the boot, because the control reads the store while it starts up. Both
        // values differ from what a fresh install gives, so they show that the stored ones were
        // used.
        store.SetInt("inter_ad_on_off", 1);
        store.SetInt("inter_ad_capping_time", 25);
        fetchDoneCalls = 0;
        BootUntilFetch();

        ASSERT_TRUE(remote.FetchEnds(c.task, {c.status, c.reason, 1797940800, 0}));
        Frame();
        EXPECT_TRUE(log->Contains(c.taskLine));
        EXPECT_TRUE(log->Contains(c.infoLine));
        EXPECT_TRUE(config->inter_ad_on_off) << "the stored value stays in force";
        EXPECT_EQ(config->inter_ad_capping_time, 25);
        EXPECT_EQ(store.GetInt("inter_ad_capping_time"), 25) << "nothing is stored";
        EXPECT_FALSE(store.HasKey("time_refresh_banner"));
        EXPECT_EQ(fetchDoneCalls, 1);
        EXPECT_EQ(consent->requestCount(), 1) << "the boot goes on to the consent step";
        EXPECT_EQ(remote.activations, 0);
        Engine::DestroyImmediate(firebase->gameObject());
        // Cleared before the next case boots, because a FirebaseManager that finds another one
        // already in place removes itself.
        FirebaseManager::instance.Reset();
    }
}

TEST_F(RemoteConfigControlTest, ChecksRepeatEveryCallRateUntilTheDependenciesAreAvailable) {
    CreateBootServices();
    Frame();
    EXPECT_EQ(core.checksStarted, 1);
    AnswerCheck(DependencyStatus::UnavailableUpdating);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "UnavailableUpdating"));
    Seconds(1.0);
    EXPECT_EQ(core.checksStarted, 2);
    // The field counts checks, not seconds: it reads 2 after two checks, when only a little over
    // one second has passed on the clock.
    EXPECT_FLOAT_EQ(firebase->time, 2.0f);
    AnswerCheck(DependencyStatus::UnavailableMissing);
    Seconds(1.0);
    EXPECT_EQ(core.checksStarted, 3);
    AnswerCheck(DependencyStatus::Available);
    EXPECT_EQ(firebase->dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(remote.fetchCacheExpirations.size(), 1u);
    Seconds(5.0);
    EXPECT_EQ(core.checksStarted, 3) << "checks stop once the SDK is ready";
}

TEST_F(RemoteConfigControlTest, WhenTheSdkNeverBecomesReadyConsentStartsAfterTheLastCheck) {
    CreateBootServices();
    firebase->maxTime = 3;
    firebase->callRate = 0.5f;
    Frame();
    // With a call rate of 0.5 s, five seconds would leave room for about ten checks, but maxTime
    // stops them at three. No answer has arrived yet, so a new check does not wait for the one
    // before it.
    Seconds(5.0);
    EXPECT_EQ(core.checksStarted, 3) << "at most maxTime checks";
    AnswerCheck(DependencyStatus::UnavailableOther);
    AnswerCheck(DependencyStatus::UnavailableOther);
    EXPECT_EQ(consent->requestCount(), 0) << "a check is still out";
    AnswerCheck(DependencyStatus::UnavailableOther);
    EXPECT_EQ(consent->requestCount(), 1);
    EXPECT_EQ(remote.fetchCacheExpirations.size(), 0u);
    // Without a ready SDK the stored settings are never loaded. The switch therefore stays on, as
    // the field starts out, whereas a fresh install that reaches the fetch reads it as off.
    EXPECT_TRUE(config->inter_ad_on_off) << "the fields keep their initial values";
    EXPECT_EQ(config->inter_ad_capping_time, 12);
}

TEST_F(RemoteConfigControlTest, ADuplicateFirebaseManagerRemovesItself) {
    CreateBootServices();
    Engine::GameObject* second = Engine::GameObject::Create("Second");
    second->AddComponent<FirebaseManager>();
    Frame();
    EXPECT_EQ(FirebaseManager::instance.Get(), firebase);
    EXPECT_EQ(core.checksStarted, 1) << "only the first one checks";
    FirebaseManager::instance.Reset();
}

}  // namespace
