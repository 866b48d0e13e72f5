// The alphabet menu: the drawing entry blocked on the very first visit and open from the
// second, hidden while no drawing scene is built; the themes set the mode for the story; the
// store link; and the entries of the catalogue.

#include <gtest/gtest.h>

#include "platform/testing/system/FakeIntents.h"
#include "services/AppIdentity.h"
#include "videos/AlphabetPrefab.h"
#include "videos/AlphabitMain.h"
#include "videos/VideoPlayerTestScene.h"

namespace {

class AlphabetMenuTest : public VideoPlayerTestScene {
protected:
    AlphabitMain* Open() {
        AlphabitMain* menu = AlphabetPrefab::Build(root);
        Frames(2);
        return menu;
    }
    void Close(AlphabitMain* menu) {
        Engine::DestroyImmediate(menu->gameObject());
        Frames(1);
    }
    void WithDrawingScene() {
        runtime.AddSceneToBuild(AlphabitMain::kDrawingScene, [](Engine::Scene&) {});
    }

    Engine::System::FakeIntents intents;
    Engine::ScopedService<Engine::System::IIntents> intentsService{&intents};
};

TEST_F(AlphabetMenuTest, DrawingIsBlockedOnTheFirstVisitAndOpenFromTheSecond) {
    WithDrawingScene();
    AlphabitMain* first = Open();
    EXPECT_TRUE(store.HasKey("first_app"));
    EXPECT_FALSE(first->btnDrawing->interactable);
    EXPECT_TRUE(first->objBlock->activeSelf());
    Close(first);

    AlphabitMain* second = Open();
    EXPECT_TRUE(second->btnDrawing->interactable);
    EXPECT_FALSE(second->objBlock->activeSelf());
    EXPECT_TRUE(second->btnDrawing->gameObject()->activeSelf());
}

TEST_F(AlphabetMenuTest, WithoutADrawingSceneTheEntryStaysOutOfSight) {
    store.SetInt("first_app", 0);
    AlphabitMain* menu = Open();
    EXPECT_FALSE(menu->btnDrawing->gameObject()->activeSelf());
    EXPECT_FALSE(menu->objBlock->activeSelf());
}

TEST_F(AlphabetMenuTest, TheThemesSetTheModeTheRateButtonOpensTheStoreAndEntriesComeFromTheCatalogue) {
    AlphabitMain* menu = Open();
    // Every entry of the catalogue that is not an ad place, in order.
    ASSERT_EQ(menu->videoItems.size(), 6u);
    EXPECT_EQ(menu->videoItems[4]->videoData->index, 4);
    ASSERT_TRUE(driver.Tap(menu->gameObject()->Find("Header/Rate"))) << driver.lastError();
    Frames(2);
    EXPECT_EQ(intents.opened,
              std::vector<std::string>{std::string("store-web ") + AppIdentity::kApplicationIdentifier});
    ASSERT_TRUE(driver.Tap(menu->gameObject()->Find("PlaySecondTheme"))) << driver.lastError();
    Frames(1);
    EXPECT_EQ(global->gameMode, GameMode::words);
    EXPECT_TRUE(store.HasKey("play_click"));
    // One scene load per visit: while it leaves, the loading cover takes the taps.
    ASSERT_TRUE(menu->LoadingPanel->activeSelf());
    EXPECT_FALSE(driver.Tap(menu->gameObject()->Find("PlayFristTheme")));
    EXPECT_EQ(global->gameMode, GameMode::words);
}

TEST_F(AlphabetMenuTest, TheSecondThemePlaysItsOwnVideosInTheStoryPlayer) {
    global->gameMode = GameMode::words;
    BuildPlayer();
    ASSERT_EQ(player->AlfabitClips.size(), 1u);
    EXPECT_EQ(player->AlfabitClips[0]->index, 5);
    EXPECT_TRUE(Video(5)->isWatched);
    EXPECT_FALSE(Video(0)->isWatched);
    // The level of the first theme is kept apart.
    Next();
    EXPECT_EQ(store.GetInt("0_level"), 0);
}

}  // namespace
