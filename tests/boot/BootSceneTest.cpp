// The start of the app as it runs: the first scene makes the managers and hands over to the
// loading screen after 2 s; the loading screen fills its bar, waits for the consent step and
// lets the hub appear, never before its earliest time and never later than its caps allow.

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "boot/BootFixture.h"
#include "boot/Init.h"
#include "boot/LoadingControl.h"
#include "boot/StatusCheck.h"
#include "core/data/DataManager.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/system/IScreenOrientation.h"
#include "support/SoundContent.h"
#include "ui/HUD.h"

namespace BootTest {
namespace {

// What one run of the start showed, frame by frame.
struct Timeline {
    double loadingAt = -1;  // the loading scene became the active one
    double barShownAt = -1;
    double barFullAt = -1;  // the bar reached its end
    double hubAt = -1;      // the main scene became the active one
    float mostFill = 0;
};

class BootSceneTest : public BootFixture {
protected:
    // Runs the start until the hub is there (or maxSeconds pass), calling each frame.
    template <class EachFrame>
    Timeline Watch(double maxSeconds, EachFrame each) {
        Timeline t;
        for (double s = 0; s < maxSeconds && t.hubAt < 0; s += kFrame) {
            Frame();
            each();
            if (SceneName() == "Loading" && t.loadingAt < 0) t.loadingAt = Now();
            if (auto* control = runtime.FindObjectOfType<LoadingControl>()) {
                if (control->goLoad && control->goLoad->activeSelf() && t.barShownAt < 0) t.barShownAt = Now();
                float fill = control->slider ? control->slider->fillAmount() : 0;
                t.mostFill = std::max(t.mostFill, fill);
                if (fill >= LoadingControl::kBarEnd - 1e-4f && t.barFullAt < 0) t.barFullAt = Now();
            }
            if (SceneName() == "Game" && t.hubAt < 0) t.hubAt = Now();
        }
        return t;
    }
    Timeline Watch(double maxSeconds) {
        return Watch(maxSeconds, [] {});
    }
    // The consent step finishes as soon as the managers are there, and no app-open ad fills.
    void ConsentAnswersAtOnce() {
        ConsentEnds();
        ASSERT_TRUE(mobileAds.AppOpenLoadFails());
    }
};

TEST_F(BootSceneTest, TheFirstSceneMakesTheManagersAndHandsOverAfterTwoSeconds) {
    Launch();
    EXPECT_EQ(SceneName(), "Init");
    EXPECT_TRUE(Nocturo::DataManager::HasInstance());
    EXPECT_TRUE(AdsManager::instance);
    ASSERT_TRUE(RemoteConfigControl::instance);
    EXPECT_TRUE(Consent());
    double start = Now();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Loading"; }, 5));
    EXPECT_NEAR(Now() - start, Init::kDelay, 2 * kFrame);
    // The managers survived the change and none was made twice.
    EXPECT_EQ(runtime.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(runtime.FindObjectsOfType<Nocturo::DataManager>().size(), 1u);
    EXPECT_EQ(device.orientation.Orientation(), Engine::System::ScreenOrientation::Portrait);
}

// 1 s before the bar starts, 0.1 s before the background load, then the bar over
// time_load_startapp + 2 s (a negative setting counts as 0); the hub comes in the frames right
// after the bar is full when every answer is in, and never earlier, and the bar never goes past
// its end.
struct BarCase {
    int remoteSeconds;
    double barSeconds;
};

class BarTimes : public BootSceneTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarTimes, TheHubAppearsRightAfterTheBarWhenEverythingIsReady) {
    BarCase c = GetParam();
    Launch();
    ConsentAnswersAtOnce();
    RemoteConfigControl::instance->time_load_startapp = c.remoteSeconds;
    Timeline t = Watch(40);
    ASSERT_GT(t.loadingAt, 0);
    ASSERT_GT(t.hubAt, 0);
    EXPECT_NEAR(t.barShownAt - t.loadingAt, LoadingControl::kStartDelay, 2 * kFrame);
    // The bar eases out, so it is within a hair of its end a few frames early.
    EXPECT_NEAR(t.barFullAt - t.loadingAt, 1 + 0.1 + c.barSeconds, 8 * kFrame);
    EXPECT_GE(t.hubAt - t.loadingAt, 1 + 0.1 + c.barSeconds - kFrame);
    EXPECT_LE(t.hubAt - t.loadingAt, 1 + 0.1 + c.barSeconds + 8 * kFrame);
    EXPECT_LE(t.mostFill, LoadingControl::kBarEnd + 1e-5f);
    EXPECT_TRUE(HUD::Instance());
    EXPECT_FALSE(log->Contains("Loading went on without"));
}

INSTANTIATE_TEST_SUITE_P(Boot, BarTimes, ::testing::Values(BarCase{6, 8}, BarCase{0, 2}, BarCase{-5, 2}),
                         [](const ::testing::TestParamInfo<BarCase>& info) {
                             int s = info.param.remoteSeconds;
                             return s < 0 ? "Negative" : "Remote" + std::to_string(s);
                         });

// Nothing answers for consent: the hub still comes, 8 s after the bar was full, and the log
// says why it came without the ad.
TEST_F(BootSceneTest, TheCapReleasesTheHubWhenConsentNeverAnswers) {
    Launch();
    Timeline t = Watch(40);
    ASSERT_GT(t.hubAt, 0) << "loading never hangs";
    EXPECT_NEAR(t.hubAt - t.loadingAt, 1 + 0.1 + 8 + LoadingControl::kAnswerCap, 4 * kFrame);
    EXPECT_EQ(log->Count("Loading went on without the consent step: no answer 8 s after the bar was full"), 1);
}

TEST_F(BootSceneTest, ConsentAnsweringLateReleasesTheHubInTheNextFrames) {
    Launch();
    double answerAfterFull = 3;
    double fullAt = -1;
    Timeline t = Watch(40, [&] {
        auto* control = runtime.FindObjectOfType<LoadingControl>();
        if (fullAt < 0 && control && control->slider &&
            control->slider->fillAmount() >= LoadingControl::kBarEnd - 1e-4f)
            fullAt = Now();
        if (fullAt > 0 && Now() - fullAt >= answerAfterFull && Consent() && !Consent()->isDoneFetch) {
            ConsentEnds();
            mobileAds.AppOpenLoadFails();
        }
    });
    ASSERT_GT(t.hubAt, 0);
    EXPECT_NEAR(t.hubAt - fullAt, answerAfterFull, 4 * kFrame);
    EXPECT_GE(t.hubAt - t.loadingAt, 1 + 0.1 + 8 + answerAfterFull - 8 * kFrame);
    EXPECT_FALSE(log->Contains("Loading went on without"));
}

// The MREC is asked for at the hand-over, not before: the loading screen has no ad over it.
TEST_F(BootSceneTest, TheBottomMrecShowsAtTheHandOver) {
    Launch();
    ConsentAnswersAtOnce();
    std::string mrecShow = "ShowMRec(" + build.mrecAdUnitId + ")";
    size_t beforeHub = 0;
    Timeline t = Watch(40, [&] {
        if (SceneName() != "Game") beforeHub = mediation.calls.Count(mrecShow);
    });
    ASSERT_GT(t.hubAt, 0);
    EXPECT_LE(beforeHub, 1u) << "asked once, in the frame before the hub appears";
    EXPECT_EQ(mediation.calls.Count(mrecShow), 1u);
    EXPECT_EQ(mediation.calls.Count("UpdateMRecPosition(" + build.mrecAdUnitId + ")"), 1u);
}

// The status line follows the clock from the moment the loading screen appears.
TEST_F(BootSceneTest, TheStatusLineShowsItsThreeTextsAtFourSevenAndNineSeconds) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Loading"; }, 5));
    auto* check = runtime.FindObjectOfType<StatusCheck>();
    ASSERT_TRUE(check && check->tmpStatus);
    auto text = [&] { return check->tmpStatus->text(); };
    std::string first = text();
    struct Step {
        double at;
        std::string shows;
    };
    double created = Now();
    for (Step s : {Step{3.9, first}, Step{4.1, StatusCheck::kConfig}, Step{6.9, StatusCheck::kConfig},
                   Step{7.1, StatusCheck::kAds}, Step{8.9, StatusCheck::kAds}, Step{9.1, StatusCheck::kResources}}) {
        RunFor(s.at - (Now() - created));
        EXPECT_EQ(text(), s.shows) << "at " << s.at << " s";
    }
    EXPECT_NE(first, StatusCheck::kConfig);
}

// The cold-start app-open ad: offered at the end of loading; the MREC and the hub wait until
// it has gone, closed by the child or failing to present, and returns to the app may earn
// app-open ads only once the hub is there.
class ColdStartAd : public BootSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ColdStartAd, TheMrecAndTheHubWaitForTheAdToGo) {
    bool closed = GetParam();
    Launch();
    RemoteConfigControl::instance->open_ad_on_off = true;
    ConsentEnds();
    std::shared_ptr<SdkFakes::FakeAppOpenAd> ad = mobileAds.AppOpenLoadSucceeds();
    ASSERT_TRUE(ad);
    std::string mrecShow = "ShowMRec(" + build.mrecAdUnitId + ")";
    ASSERT_TRUE(RunUntil([&] { return ad->showCalls > 0; }, 20));
    EXPECT_TRUE(AppOpenAdManager::instance->isStart) << "still the cold start while its ad shows";
    ad->Opens();
    ad->Pays({});
    RunFor(5);
    EXPECT_EQ(SceneName(), "Loading") << "the hub waits under the ad";
    EXPECT_EQ(mediation.calls.Count(mrecShow), 0u);
    if (closed) ad->Closes();
    else ad->FailsToPresent({});
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Game"; }, 0.2));
    EXPECT_EQ(mediation.calls.Count(mrecShow), 1u);
    EXPECT_FALSE(AppOpenAdManager::instance->isStart);
    EXPECT_EQ(ad->showCalls, 1);
    EXPECT_FALSE(log->Contains("Loading went on without"));
}

INSTANTIATE_TEST_SUITE_P(Boot, ColdStartAd, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Closed" : "FailedToPresent";
});

// A failed first load still answers: the hub comes right after the bar, without an ad.
TEST_F(BootSceneTest, AFailedFirstAppOpenLoadReleasesTheWait) {
    Launch();
    RemoteConfigControl::instance->open_ad_on_off = true;
    ConsentEnds();
    Timeline t = Watch(40, [&] {
        if (mobileAds.pendingAppOpenLoads() > 0 && Now() > 8) mobileAds.AppOpenLoadFails();
    });
    ASSERT_GT(t.hubAt, 0);
    EXPECT_LE(t.hubAt - t.loadingAt, 1 + 0.1 + 8 + 8 * kFrame);
    EXPECT_FALSE(log->Contains("Loading went on without"));
}

// An ad that loads only after the cap is not shown: the hub has come without it.
TEST_F(BootSceneTest, AnAppOpenAnswerAfterTheCapComesTooLateForTheColdStart) {
    Launch();
    RemoteConfigControl::instance->open_ad_on_off = true;
    ConsentEnds();
    Timeline t = Watch(40);
    ASSERT_GT(t.hubAt, 0);
    EXPECT_NEAR(t.hubAt - t.loadingAt, 1 + 0.1 + 8 + LoadingControl::kAnswerCap, 4 * kFrame);
    EXPECT_EQ(log->Count("Loading went on without the first app-open ad answer: no answer 8 s after the bar was full"),
              1);
    std::shared_ptr<SdkFakes::FakeAppOpenAd> ad = mobileAds.AppOpenLoadSucceeds();
    RunFor(2);
    EXPECT_EQ(ad->showCalls, 0);
    EXPECT_FALSE(AppOpenAdManager::instance->isStart) << "the cold start is over all the same";
}

class BootWithSounds : public BootSceneTest {
protected:
    TestSupport::SoundContent content;
};

// The home screen's music starts with the hub, not under the loading bar.
TEST_F(BootWithSounds, NoMusicPlaysUnderTheLoadingBar) {
    Launch(content.dir());
    ConsentAnswersAtOnce();
    bool musicBeforeHub = false;
    Timeline t = Watch(40, [&] {
        if (SceneName() != "Game" && AudioManager::HasInstance() && AudioManager::Instance()->musicSource &&
            AudioManager::Instance()->musicSource->isPlaying())
            musicBeforeHub = true;
    });
    ASSERT_GT(t.hubAt, 0);
    EXPECT_FALSE(musicBeforeHub);
    RunFor(0.5);
    ASSERT_TRUE(AudioManager::Instance()->musicSource);
    EXPECT_TRUE(AudioManager::Instance()->musicSource->isPlaying()) << "the home music comes with the hub";
}

}  // namespace
}  // namespace BootTest
