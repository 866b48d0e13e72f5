// The small scene helpers of the start: the loading curtain, the button's scene loader with its
// ad in front, the alternative loading controller that never hands over, and the Master
// singleton that survives scene changes once.

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "boot/BootFixture.h"
#include "boot/LoadSceneController.h"
#include "boot/LoadUI.h"
#include "boot/Master.h"
#include "boot/Splash.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/UIFactory.h"
#include "ui/HUD.h"

namespace BootTest {
namespace {

class SceneHelpersTest : public BootFixture {};

// The curtain blocks the back key and every touch while it is up, runs the step after 1 s and
// gives the hub its back key again once it has faded out.
TEST_F(SceneHelpersTest, TheCurtainHoldsTheBackKeyWhileItRunsItsStep) {
    Launch("", "Game");
    driver.Wait(1);
    HUD* hud = HUD::Instance();
    ASSERT_TRUE(hud);
    Engine::GameObject* go = UI::Factory::CreateImage("LoadUI", hud->gameObject())->gameObject();
    UI::Factory::Stretch(go);
    auto* group = go->AddComponent<UI::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* curtain = go->AddComponent<LoadUI>();
    curtain->Group = group;
    int ran = 0;
    curtain->Active([&] { ++ran; });
    EXPECT_TRUE(hud->IsLockBack);
    RunFor(0.35);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(ran, 0);
    RunFor(0.7);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(hud->IsLockBack) << "still fading out";
    RunFor(0.35);
    EXPECT_EQ(ran, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(hud->IsLockBack);
}

// The loader's scene comes once the ad step is over, with the first-use mark and its name noted.
TEST_F(SceneHelpersTest, TheSceneLoaderGoesAfterItsAdStep) {
    Launch("", "Game");
    driver.Wait(1);
    AdsManager::SetDebugBuild(true);  // every ad step completes at once
    auto* loader = Engine::GameObject::Create("Loader")->AddComponent<LoadSceneController>();
    loader->sceneName = "Demo";
    loader->LoadScene();
    RunFor(0.1);
    AdsManager::SetDebugBuild(false);
    EXPECT_EQ(SceneName(), "Demo");
    EXPECT_EQ(store.GetInt("Demo"), 1);
    EXPECT_EQ(store.GetInt("done_ads"), 1);
}

TEST_F(SceneHelpersTest, TheSplashLoadsInTheBackgroundButNeverHandsOver) {
    Launch("", "Game");
    auto* fill = UI::Factory::CreateImage("slider", nullptr);
    fill->SetType(UI::Image::Type::Filled);
    fill->SetFillAmount(0);
    auto* splash = Engine::GameObject::Create("Splash")->AddComponent<Splash>();
    splash->slider = fill;
    RunFor(0.5);
    ASSERT_TRUE(splash->async);
    EXPECT_FLOAT_EQ(splash->async->progress(), 0.9f);
    RunFor(8);
    EXPECT_NEAR(fill->fillAmount(), Splash::kBarEnd, 1e-4);
    EXPECT_EQ(SceneName(), "Game") << "the loaded scene never appears";
    EXPECT_FALSE(splash->async->isDone());
}

TEST_F(SceneHelpersTest, MasterSurvivesSceneChangesAndASecondOneGoes) {
    Launch("", "Game");
    auto* first = Engine::GameObject::Create("Master")->AddComponent<Master>();
    EXPECT_FALSE(first->isMasterReady);
    Frame();
    Frame();
    EXPECT_TRUE(first->isMasterReady) << "ready one frame after its set-up";
    runtime.LoadScene("Demo");
    Frame();
    ASSERT_TRUE(Master::Current());
    EXPECT_EQ(Master::Current().Get(), first);
    auto* second = Engine::GameObject::Create("Master")->AddComponent<Master>();
    Engine::Ref<Master> secondRef(second);
    Frame();
    EXPECT_FALSE(secondRef) << "a second one removes itself";
    EXPECT_EQ(Master::Current().Get(), first);
}

}  // namespace
}  // namespace BootTest
