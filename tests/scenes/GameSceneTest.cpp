// The main scene as the app loads it: the hub opens the home screen fully, the features take
// taps, and the managers it makes for itself are there.

#include <gtest/gtest.h>

#include <memory>

#include "core/framework/SingletonSlots.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/services/MemorySettingsStore.h"
#include "platform/testing/services/FakeReachability.h"
#include "platform/testing/ui/UIDriver.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/Screen.h"
#include "scenes/game/GameScene.h"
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
        runtime.AddSceneToBuild(Nocturo::Game::kSceneName, Nocturo::Game::BuildGameScene);
        runtime.LoadScene(0);
        driver.Wait(1);
        hud = HUD::Instance();
    }
    ~GameSceneTest() override { Engine::Log::SetStderrEnabled(true); }

    Engine::ScopedLogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::unique_ptr<Engine::MediaContext> media = Engine::CreateHeadlessMedia(runtime, Engine::CreateFfmpegCodecs());
    Engine::MemorySettingsStore store;
    Engine::ScopedService<Engine::ISettingsStore> storeService{&store};
    Engine::FakeReachability reachability;
    Engine::ScopedService<Engine::IReachability> reachabilityService{&reachability};
    Testing::UIDriver driver{Testing::UIDriver::ManualStepper(clock, runtime)};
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

}  // namespace
