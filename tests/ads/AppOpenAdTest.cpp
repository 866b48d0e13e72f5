// App-open ads on the fake mobile-ads SDK and the manual clock: the load back-off, the cold-start
// ad, the returns to the app that earn one and those that do not, the cover, and the bottom ads
// around them.

#include <vector>

#include "AdsFixture.h"
#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenAdsLoading.h"
#include "ads/HandOverIntents.h"
#include "ads/HandOverShareSheet.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "platform/testing/system/FakeIntents.h"
#include "platform/testing/system/FakeShareSheet.h"

using namespace AdsTest;

namespace {

class AppOpenAdTest : public AdsFixture {
public:
    AppOpenAdTest() {
        remote().open_ad_on_off = true;
        remote().open_ad_capping_time = 35;
        remote().mrec_ad_on_off = true;
        AppOpenAdManager::ConfigResumeApp = true;
        AppOpenAdManager::ResumeFromAds = false;
        cover = AppOpenAdsLoading::Create();
        manager = Engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
        firstLoad = manager->OnFirstLoadAd.Subscribe([this] { ++firstLoadEvents; });
    }
    ~AppOpenAdTest() override {
        AppOpenAdManager::instance.Reset();
        AppOpenAdManager::actionFullAds = nullptr;
        AppOpenAdManager::ConfigResumeApp = true;
        AppOpenAdManager::ResumeFromAds = false;
        while (AppOpenAdManager::handedOver()) Resume();
    }

    // The manager holds a loaded ad (the consent step asked for it), the home scene is on.
    std::shared_ptr<SdkFakes::FakeAppOpenAd> Loaded() {
        manager->LoadAd();
        auto ad = mobileAds.AppOpenLoadSucceeds();
        Frame();
        return ad;
    }
    void Background() {
        runtime.SetApplicationPaused(true);
        Frame();
    }
    void Resume() {
        runtime.SetApplicationPaused(false);
        Frame(0.01);
    }
    void Return() {
        Background();
        Resume();
    }

    SdkFakes::FakeMobileAds mobileAds;
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    AppOpenAdsLoading* cover = nullptr;
    AppOpenAdManager* manager = nullptr;
    Engine::ScopedConnection firstLoad;
    int firstLoadEvents = 0;
};

TEST_F(AppOpenAdTest, FailedLoadsAreRetriedWithADoublingBackOffUpToAMinute) {
    Started();
    manager->LoadAd();
    ASSERT_EQ(mobileAds.pendingAppOpenLoads(), 1u);
    EXPECT_EQ(mobileAds.appOpenLoads[0].adUnitId, "pub-test/open");
    EXPECT_EQ(mobileAds.appOpenLoads[0].orientation, Sdk::ScreenOrientation::Portrait);
    EXPECT_FALSE(manager->FIRSTLOADAD());
    manager->LoadAd();
    EXPECT_EQ(mobileAds.appOpenLoads.size(), 1u) << "one load at a time";

    for (double wait : {4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(mobileAds.AppOpenLoadFails());
        Frame();
        size_t asked = mobileAds.appOpenLoads.size();
        Seconds(wait - 0.3);
        EXPECT_EQ(mobileAds.appOpenLoads.size(), asked) << "not before the back-off";
        Seconds(0.5);
        EXPECT_EQ(mobileAds.appOpenLoads.size(), asked + 1);
    }
    EXPECT_TRUE(manager->FIRSTLOADAD()) << "the first answer counts, even an error";
    EXPECT_EQ(firstLoadEvents, 1);
    EXPECT_TRUE(log->Contains("======Failed to load the ad. (reason: No fill)"));

    ASSERT_TRUE(mobileAds.AppOpenLoadSucceeds());
    Frame();
    EXPECT_TRUE(manager->IsAdAvailable());
    EXPECT_EQ(manager->tierIndex, 1);
    manager->LoadAd();
    EXPECT_EQ(mobileAds.pendingAppOpenLoads(), 0u) << "one ad is kept, no more";
}

// The cold-start ad leaves the bottom ads alone; the paid event comes as it opens, but the
// continuation (entering the home scene) waits for the close and runs once.
TEST_F(AppOpenAdTest, TheColdStartAdRunsItsContinuationOnceWhenItCloses) {
    Started();
    auto ad = Loaded();
    ASSERT_TRUE(ad);
    int continued = 0;
    manager->ShowAdIfAvailable([&] { ++continued; });
    EXPECT_EQ(ad->showCalls, 1);
    EXPECT_EQ(mediation.calls.CountPrefix("HideMRec"), 0u) << "the cold start keeps the bottom ads";
    ad->Opens();
    ad->Pays({8000, "USD"});
    Frame();
    Frame();
    EXPECT_TRUE(manager->isShowingAd);
    EXPECT_EQ(continued, 0) << "nothing of the app starts under the ad";

    ad->Closes();
    Frame();
    Frame();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->isShowingAd);
    EXPECT_FALSE(manager->IsAdAvailable());
    EXPECT_FALSE(manager->doneAOAInterval);
    EXPECT_EQ(mobileAds.pendingAppOpenLoads(), 1u) << "the next ad is loading";
    ad->Closes();
    Frame();
    Frame();
    EXPECT_EQ(continued, 1) << "once";
    Seconds(6);
    EXPECT_TRUE(rotation.calls.empty()) << "no bottom-ad restore after the cold-start ad";
    Seconds(30);
    EXPECT_TRUE(manager->doneAOAInterval) << "open_ad_capping_time after the close";
}

TEST_F(AppOpenAdTest, AnAdThatFailsToPresentRunsTheContinuationAndLoadsTheNext) {
    Started();
    auto ad = Loaded();
    int continued = 0;
    manager->ShowAdIfAvailable([&] { ++continued; });
    ad->FailsToPresent({Sdk::MobileAdsErrorCode::PresentFailed, "fake", "broken"});
    Frame();
    Frame();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->doneAOAInterval);
    EXPECT_FALSE(manager->IsAdAvailable());
    EXPECT_EQ(mobileAds.pendingAppOpenLoads(), 1u);
}

// Switched off, in a debug build, without an ad, while one shows or within the interval: the
// continuation runs at once and nothing shows.
TEST_F(AppOpenAdTest, WhenNoAdMayShowTheContinuationRunsAtOnce) {
    struct Case {
        const char* name;
        std::function<void(AppOpenAdTest&)> arrange;
    };
    const Case cases[] = {
        {"switched off", [](AppOpenAdTest& t) { t.remote().open_ad_on_off = false; }},
        {"debug build", [](AppOpenAdTest& t) { t.ads->isDebug = true; }},
        {"within the interval", [](AppOpenAdTest& t) { t.manager->doneAOAInterval = false; }},
        {"already showing", [](AppOpenAdTest& t) { t.manager->isShowingAd = true; }},
    };
    Started();
    auto ad = Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        int continued = 0;
        manager->ShowAdIfAvailable([&] { ++continued; });
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(ad->showCalls, 0);
        remote().open_ad_on_off = true;
        ads->isDebug = false;
        manager->doneAOAInterval = true;
        manager->isShowingAd = false;
    }
    manager->ad = nullptr;
    int continued = 0;
    manager->ShowAdIfAvailable([&] { ++continued; });
    EXPECT_EQ(continued, 1) << "no ad loaded";
}

// A return to the app: the cover, 0.75 s later the ad with the bottom ads hidden, the cover
// gone 0.75 s after the ad, the bottom ads back 5 s after it. A second return within the
// interval shows neither ad nor cover; one after it shows the next ad.
TEST_F(AppOpenAdTest, AReturnToTheAppShowsTheCoverAndTheAdOncePerInterval) {
    Started();
    manager->isStart = false;
    auto ad = Loaded();
    Return();
    EXPECT_TRUE(cover->IsShowing());
    EXPECT_EQ(ad->showCalls, 0);
    Seconds(0.8);
    EXPECT_EQ(ad->showCalls, 1);
    EXPECT_GE(mediation.calls.CountPrefix("HideMRec"), 1u) << "the ad hides the bottom ads";
    EXPECT_EQ(rotation.calls, (std::vector<std::string>{"DestroyBanner"}));
    ad->Opens();
    Seconds(10);
    EXPECT_TRUE(cover->IsShowing()) << "the cover stays while the ad is up";
    rotation.calls.clear();

    ad->Closes();
    Frame();
    Frame();
    Seconds(0.5);
    EXPECT_TRUE(cover->IsShowing());
    Seconds(0.4);
    EXPECT_FALSE(cover->IsShowing()) << "gone 0.75 s after the ad";
    Seconds(3.5);
    EXPECT_TRUE(rotation.calls.empty());
    Seconds(1.5);
    EXPECT_EQ(rotation.calls, (std::vector<std::string>{"ShowMRECOverlay"})) << "the bottom ads, 5 s after the ad";

    auto next = mobileAds.AppOpenLoadSucceeds();
    ASSERT_TRUE(next);
    Frame();
    Seconds(10);
    Return();
    EXPECT_FALSE(cover->IsShowing()) << "within 35 s of the last ad: no cover";
    Seconds(2);
    EXPECT_EQ(next->showCalls, 0) << "and no ad";

    Seconds(25);
    Return();
    EXPECT_TRUE(cover->IsShowing());
    Seconds(0.8);
    EXPECT_EQ(next->showCalls, 1) << "the interval is over";
}

TEST_F(AppOpenAdTest, AReturnWithNoAdLoadedShowsTheCoverForOneAndAHalfSeconds) {
    Started();
    manager->isStart = false;
    manager->LoadAd();  // still loading
    Return();
    EXPECT_TRUE(cover->IsShowing());
    Seconds(1.4);
    EXPECT_TRUE(cover->IsShowing());
    Seconds(0.2);
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_EQ(mediation.calls.CountPrefix("HideMRec"), 0u) << "no ad, the bottom ads stay";
}

// Returns that are not returns to the app: from an interstitial or a rewarded ad, from the
// camera permission dialog, from another app the user was handed to, during the cold start.
TEST_F(AppOpenAdTest, ReturnsFromAdsDialogsAndOtherAppsShowNoAppOpenAd) {
    struct Case {
        const char* name;
        std::function<void(AppOpenAdTest&)> arrange;
    };
    const Case cases[] = {
        {"an interstitial",
         [](AppOpenAdTest& t) {
             t.MarkFirstUseDone();
             t.InterstitialReady();
             t.ads->ShowAdUnit([] {}, "btn_click", nullptr, true);
         }},
        {"a rewarded ad",
         [](AppOpenAdTest& t) {
             t.RewardedReady();
             t.ads->ShowRewardVideo([] {}, "unlock");
         }},
        {"the camera permission dialog", [](AppOpenAdTest&) { AppOpenAdManager::ConfigResumeApp = false; }},
        {"the share sheet", [](AppOpenAdTest&) { AppOpenAdManager::HandOverToOtherApp(); }},
        {"the cold start", [](AppOpenAdTest& t) { t.manager->isStart = true; }},
    };
    Started();
    auto ad = Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->isStart = false;
        c.arrange(*this);
        Return();
        EXPECT_FALSE(cover->IsShowing());
        Seconds(2);
        EXPECT_EQ(ad->showCalls, 0);
        AppOpenAdManager::ConfigResumeApp = true;
        AppOpenAdManager::ResumeFromAds = false;
    }
    // The next plain return is one.
    manager->isStart = false;
    Return();
    Seconds(0.8);
    EXPECT_EQ(ad->showCalls, 1);
}

// The store page, the Wi-Fi settings, a web page and the share sheet hand the user to another
// app: the way back shows no app-open ad. A hand-over that failed left the user in the app.
TEST_F(AppOpenAdTest, HandingTheUserToAnotherAppIsNotedOnlyWhenItHappened) {
    Engine::System::FakeIntents deviceIntents;
    Engine::System::FakeShareSheet deviceShare;
    HandOverIntents intents(deviceIntents);
    HandOverShareSheet share(deviceShare);
    const std::vector<std::pair<const char*, std::function<Engine::System::Status()>>> handOvers = {
        {"store page", [&] { return intents.OpenStoreWebPage("com.example"); }},
        {"store app", [&] { return intents.OpenStoreApp("com.example"); }},
        {"Wi-Fi settings", [&] { return intents.OpenWifiSettings(); }},
        {"web page", [&] { return intents.OpenUrl("https://example.com"); }},
        {"share sheet",
         [&] {
             return share.Share({{"/tmp/call.mp4"}, "Prank", "Look!"});
         }},
    };
    Started();
    manager->isStart = false;
    auto ad = Loaded();
    for (const auto& [name, handOver] : handOvers) {
        SCOPED_TRACE(name);
        deviceIntents.failWith = deviceShare.failWith = "no such app";
        EXPECT_FALSE(handOver());
        EXPECT_FALSE(AppOpenAdManager::handedOver());
        deviceIntents.failWith = deviceShare.failWith = "";
        EXPECT_TRUE(handOver());
        EXPECT_TRUE(AppOpenAdManager::handedOver());
        Return();
        EXPECT_FALSE(AppOpenAdManager::handedOver()) << "the return uses it up";
        EXPECT_FALSE(cover->IsShowing());
    }
    EXPECT_EQ(deviceIntents.opened.size(), 8u);
    EXPECT_EQ(deviceShare.shared.size(), 2u);
    Seconds(2);
    EXPECT_EQ(ad->showCalls, 0);
}

// The orchestrator's full-screen ads tell the manager through the link it provides.
TEST_F(AppOpenAdTest, TheManagerIsTheOrchestratorsLinkWhileItLives) {
    EXPECT_EQ(Engine::Service<IAppOpenAdLink>::TryGet(), manager);
    EXPECT_EQ(Engine::Service<IAppOpenAdLoader>::TryGet(), manager);
    auto* duplicate = Engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
    Frame();
    EXPECT_EQ(AppOpenAdManager::instance.Get(), manager) << "a later one removes itself";
    (void)duplicate;
    Engine::Destroy(manager->gameObject());
    Frame();
    EXPECT_EQ(Engine::Service<IAppOpenAdLink>::TryGet(), nullptr);
}

// The cold start lasts until the main scene is the active one; a scene loading in the
// background does not end it.
TEST_F(AppOpenAdTest, TheColdStartEndsWhenTheMainSceneIsActive) {
    runtime.AddSceneToBuild("Loading", [](Engine::Scene&) {});
    runtime.AddSceneToBuild("Game", [](Engine::Scene&) {});
    runtime.LoadScene("Loading");
    Seconds(1);
    EXPECT_TRUE(manager->isStart);
    auto loading = runtime.LoadSceneAsync("Game");
    loading->allowSceneActivation = false;
    Seconds(1);
    EXPECT_TRUE(manager->isStart) << "built, not yet let in";
    loading->allowSceneActivation = true;
    Seconds(0.5);
    EXPECT_FALSE(manager->isStart);
}

// A run that requests no ads of the network still answers the loading screen's wait.
TEST_F(AppOpenAdTest, NoAdsThisRunRaisesTheFirstLoadFlagOnce) {
    manager->NoAdsThisRun();
    manager->NoAdsThisRun();
    EXPECT_TRUE(manager->FIRSTLOADAD());
    EXPECT_EQ(firstLoadEvents, 1);
    EXPECT_EQ(mobileAds.appOpenLoads.size(), 0u);
}

}  // namespace
