// The main scene as the app loads it: the hub opens the home screen fully, the features take
// taps, and the managers it makes for itself are there.

#include <gtest/gtest.h>

#include <memory>

#include "ads/AppOpenAdManager.h"
#include "ads/AppOpenAdsLoading.h"
#include "ads/GoogleMobileAdsManager.h"
#include "ads/IAppOpenAdLink.h"
#include "ads/IBottomAdRotation.h"
#include "ads/MRECCollapController.h"
#include "audio/AudioManager.h"
#include "audio/SoundManager.h"
#include "automation/UIDriver.h"
#include "core/framework/SingletonSlots.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/system/FakeReachability.h"
#include "scenes/game/GameScene.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRManager.h"
#include "services/IAppOpenAdLoader.h"
#include "services/IMobileAdsStarter.h"
#include "services/RemoteConfigControl.h"
#include "support/SoundContent.h"
#include "ui/HUD.h"
#include "ui/UIBase.h"

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameSceneTest() {
        Engine::Log::SetStderrEnabled(false);
        SingletonSlots::ResetAll();
        UI::Screen::SetSize(1080, 1920);
        UI::InputQueue::Clear();
        Backend::InstallSdlTtfFonts();
    }
    ~GameSceneTest() override { Engine::Log::SetStderrEnabled(true); }
    void SetUp() override { Load(""); }

    // Loads the scene as the app does, with the built content folder contentDir.
    void Load(const std::string& contentDir) {
        runtime.AddSceneToBuild(Nocturo::Game::kSceneName, [contentDir](Engine::Scene& scene) {
            Nocturo::Game::BuildGameScene(scene, contentDir);
        });
        runtime.LoadScene(0);
        driver.Wait(1);
        hud = HUD::Instance();
    }

    Engine::ScopedLogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::unique_ptr<Engine::Media::MediaContext> media =
        Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs());
    Engine::System::MemorySettingsStore store;
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::System::FakeReachability reachability;
    Engine::ScopedService<Engine::System::IReachability> reachabilityService{&reachability};
    Nocturo::Automation::UIDriver driver{Nocturo::Automation::UIDriver::ManualStepper(clock, runtime)};
    HUD* hud = nullptr;
};

TEST_F(GameSceneTest, HomeIsFullyShownAndTheChatTileOpensThePicker) {
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->Home);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_FLOAT_EQ(hud->Home->Group->alpha(), 1.f);
    EXPECT_TRUE(hud->Home->isShowing);
    ASSERT_TRUE(driver.Tap(driver.Find("btnMessage"))) << driver.lastError();
    driver.Wait(1);
    EXPECT_EQ(hud->current.Get(), hud->ChatCharacter.Get());
    EXPECT_TRUE(driver.IsVisible(driver.FindByText("Who will chat?")));
}

TEST_F(GameSceneTest, WithoutContentTheAppIsSilentAndSaysSoOnce) {
    EXPECT_EQ(log->Count("No sound catalogues in : the app runs without sound"), 1);
    EXPECT_FALSE(log->Contains("Miss AudioType")) << "a missing table is not reported at every sound";
    EXPECT_FALSE(AudioManager::Instance()->musicSource->isPlaying());
    // Music off and on again stays quiet too.
    ASSERT_TRUE(driver.Tap(driver.Find("btnSoundBG"))) << driver.lastError();
    ASSERT_TRUE(driver.Tap(driver.Find("btnSoundBG"))) << driver.lastError();
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, "AudioType"));
}

class GameSceneWithSounds : public GameSceneTest {
protected:
    void SetUp() override { Load(content.dir()); }
    TestSupport::SoundContent content;
};

TEST_F(GameSceneWithSounds, TheHomeMusicPlaysFromTheContentAndTheCallPlayerHasItsClips) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->GetClip(SoundType::BG_MUSIC));
    EXPECT_EQ(audio->GetClip(SoundType::BG_MUSIC)->name(), "home_theme");
    ASSERT_TRUE(audio->musicSource->clip());
    EXPECT_EQ(audio->musicSource->clip()->name(), "home_theme");
    EXPECT_TRUE(audio->musicSource->isPlaying());
    EXPECT_EQ(audio->GetClip(SoundType::Click)->name(), "click");
    ASSERT_TRUE(SoundManager::Instance()->ring);
    EXPECT_EQ(SoundManager::Instance()->ring->name(), "ring");
    // Only what plays is decoded: the home music, not the ring or the end of a call.
    EXPECT_TRUE(audio->musicSource->clip()->isDecoded());
    EXPECT_FALSE(SoundManager::Instance()->ring->isDecoded());
    EXPECT_FALSE(SoundManager::Instance()->endCall->isDecoded());
    EXPECT_FALSE(log->Contains("No instance of SoundManager")) << "the scene makes the call player";
    EXPECT_FALSE(log->Contains("No instance of AudioManager")) << "and the main player";
    for (const char* problem :
         {"Miss AudioType", "No music or sound effects", "No call sounds", "Cannot load audio clip"})
        EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, problem)) << problem;
}

// The main player's effects come from the pool the scene wires: each effect that sounds at
// the same time has its own source, and every source plays the effect asked for.
TEST_F(GameSceneWithSounds, SoundEffectsPlayOnTheSourcesTheScenePools) {
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->audioPrefab) << "the scene gives the pool its template";
    audio->PlaySound(SoundType::Click);
    Engine::Media::AudioSource* first = audio->lastEffectSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isPlaying());
    ASSERT_TRUE(first->clip());
    EXPECT_EQ(first->clip()->name(), "click");
    audio->PlaySound(SoundType::Click);
    EXPECT_NE(audio->lastEffectSource(), first) << "two effects at once, two sources";
    EXPECT_TRUE(first->isPlaying());
}

// The ad and list events have their manager in the app, and it hands them to the analytics SDK.
TEST_F(GameSceneTest, TheAnalyticsManagerIsThereAndReachesTheAnalyticsSdk) {
    ASSERT_TRUE(AnalyticsManager::instance) << "made with the main scene";
    SdkFakes::FakeAnalytics analytics;
    Engine::ScopedService<Sdk::IAnalytics> analyticsService{&analytics};
    AnalyticsManager::instance->LogPlayModeEvent("Santa Claus");
    AnalyticsManager::instance->LogAdsEvent("inter_ad", "InterstitialAdLoadedEvent", "");
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].name, "char_select");
    EXPECT_EQ(analytics.events[1].name, "inter_ad");
}

// The consent step and the second network's managers are made with the scene and reach each
// other through the links they provide; with the main scene active the cold start is over.
TEST_F(GameSceneTest, TheConsentStepAndTheAdManagersAreWiredTogether) {
    ASSERT_TRUE(RemoteConfigControl::instance);
    ASSERT_TRUE(RemoteConfigControl::instance->gDPRManager);
    AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get();
    GoogleMobileAdsManager* google = GoogleMobileAdsManager::instance.Get();
    ASSERT_NE(appOpen, nullptr);
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(Engine::Service<IAppOpenAdLink>::TryGet(), appOpen);
    EXPECT_EQ(Engine::Service<IAppOpenAdLoader>::TryGet(), appOpen);
    EXPECT_EQ(Engine::Service<IMobileAdsStarter>::TryGet(), google);
    EXPECT_EQ(Engine::Service<IBottomAdRotation>::TryGet(), google);
    EXPECT_EQ(Engine::Service<ICollapsibleMrec>::TryGet(), MRECCollapController::Instance());
    EXPECT_TRUE(AppOpenAdsLoading::HasInstance());
    EXPECT_FALSE(AppOpenAdsLoading::Instance()->IsShowing());
    EXPECT_FALSE(MRECCollapController::Instance()->IsShowing());
    EXPECT_FALSE(appOpen->isStart);
}

}  // namespace
