// The character-video player: the playlist with its skip over locked videos, the level it
// keeps, the random video past the end, the list with its unlock, the control panel, the
// hints and the on-demand download.

#include <gtest/gtest.h>

#include "core/assets/ContentCatalogues.h"
#include "videos/VideoPlayerTestScene.h"

namespace {

class VideoPlayerTest : public VideoPlayerTestScene {};

TEST_F(VideoPlayerTest, PlayingInOrderSkipsTheLockedVideoButMarksItForTheList) {
    BuildPlayer();
    std::vector<int> played{player->NowPlay};
    for (int i = 0; i < 3; ++i) {
        Next();
        played.push_back(player->NowPlay);
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_TRUE(Video(2)->isPreview);
    EXPECT_FALSE(Video(2)->isWatched);
    EXPECT_TRUE(Video(3)->isWatched);
    // The list: the first theme's five entries and the native-ad place, the locked one with its
    // ad badge.
    TapOn("TopBar/ShowListLevelPopup");
    ASSERT_TRUE(player->popupLevel->IsShown());
    EXPECT_EQ(player->popupLevel->levelItemsList.size(), 5u);
    EXPECT_EQ(player->popupLevel->levelNativeAds.size(), 1u);
    ASSERT_NE(Entry(2), nullptr);
    EXPECT_TRUE(Entry(2)->ojbAds->activeSelf());
    EXPECT_TRUE(Entry(2)->ojbLock->activeSelf());
    EXPECT_TRUE(Entry(3)->ojbDone->activeSelf());
    EXPECT_FALSE(Entry(3)->ojbAds->activeSelf());
    EXPECT_EQ(Entry(3)->cover->text(), "4");
    EXPECT_EQ(driver.FindByName("LevelItem_5"), nullptr);
}

TEST_F(VideoPlayerTest, TheLevelStopsBeforeTheLastVideoAndPastTheEndARandomOnePlays) {
    BuildPlayer();
    EXPECT_EQ(store.GetInt("0_level", -1), 0);
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_EQ(player->NowPlay, 4);
    EXPECT_EQ(store.GetInt("0_level"), 3);
    EXPECT_FALSE(store.HasKey("done_watched"));
    for (int i = 0; i < 6; ++i) {
        Next();
        EXPECT_GE(player->NowPlay, 0);
        EXPECT_LT(player->NowPlay, 5);
        EXPECT_LE(store.GetInt("0_level"), 3);
    }
    EXPECT_EQ(store.GetInt("done_watched"), 1);
}

TEST_F(VideoPlayerTest, APlaylistWithEveryVideoLockedOpensTheList) {
    for (const auto& video : global->videoDatasList->dataList) video->isLock = true;
    BuildPlayer();
    EXPECT_TRUE(player->popupLevel->IsShown());
    EXPECT_FALSE(player->videoPlayer->isPlaying());
}

TEST_F(VideoPlayerTest, AnEntryNeverReachedIgnoresTheTap) {
    BuildPlayer();
    TapOn("TopBar/ShowListLevelPopup");
    ASSERT_NE(Entry(3), nullptr);
    ASSERT_TRUE(driver.Tap(Entry(3)->gameObject()->Find("Card"))) << driver.lastError();
    RunFor(0.5);
    EXPECT_EQ(player->NowPlay, 0);
    EXPECT_TRUE(player->popupLevel->IsShown());
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 0u);
}

TEST_F(VideoPlayerTest, AnUnlockPlaysTheVideoAtOnceAndIsGoneAfterARelaunch) {
    RunFor(0.5);  // the orchestrator starts the SDK on its first frame
    mediation.FinishInitialization();
    RunFor(1);
    mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true);
    BuildPlayer();
    Next();
    Next();  // skips the locked one
    ASSERT_EQ(player->NowPlay, 3);
    TapOn("TopBar/ShowListLevelPopup");
    ASSERT_TRUE(driver.Tap(Entry(2)->gameObject()->Find("Card"))) << driver.lastError();
    RunFor(0.2);
    EXPECT_EQ(mediation.calls.Count("ShowRewardedAd(" + build.rewardedAdUnitId + ")"), 1u);
    EXPECT_TRUE(Video(2)->isLock);
    WatchRewarded();
    EXPECT_FALSE(Video(2)->isLock);
    EXPECT_EQ(player->NowPlay, 2);
    EXPECT_TRUE(Video(2)->isWatched);
    EXPECT_FALSE(player->popupLevel->IsShown());
    // The next run reads the catalogue afresh: the video is locked again.
    ASSERT_TRUE(ContentCatalogues::LoadAll(PlayerContent()).ok());
    EXPECT_TRUE(ContentCatalogues::Videos()->GetData(2)->isLock);
}

TEST_F(VideoPlayerTest, ThePanelHidesThreeSecondsAfterATapButStaysWhilePaused) {
    BuildPlayer();
    RunFor(4);
    EXPECT_EQ(Panel()->alpha(), 0.f);
    EXPECT_FALSE(Panel()->blocksRaycasts());
    TapOn("OnVideoClick");
    RunFor(2.7);
    EXPECT_EQ(Panel()->alpha(), 1.f);
    RunFor(0.6);
    EXPECT_EQ(Panel()->alpha(), 0.f);
    // Paused: the panel stays, and the button offers to play again.
    TapOn("OnVideoClick");
    RunFor(0.5);
    ASSERT_TRUE(player->videoPlayer->isPlaying());
    EXPECT_EQ(player->pausePlayBtn->sprite(), player->playIcon);
    TapOn("PanelHandle/btnPause");
    EXPECT_FALSE(player->videoPlayer->isPlaying());
    EXPECT_EQ(player->pausePlayBtn->sprite(), player->pauseIcon);
    RunFor(5);
    EXPECT_EQ(Panel()->alpha(), 1.f);
    EXPECT_TRUE(Panel()->blocksRaycasts());
}

TEST_F(VideoPlayerTest, TheListHintShowsOnceWhenTheSecondVideoIsTapped) {
    BuildPlayer();
    Engine::GameObject* hint = player->tutorialHandle->listTutorial.Get();
    TapOn("OnVideoClick");
    EXPECT_FALSE(hint->activeSelf());  // the first video gives no hint
    Next();
    ASSERT_EQ(player->NowPlay, 1);
    TapOn("OnVideoClick");
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(store.HasKey("done_list"));
    TapOn("OnVideoClick");
    EXPECT_FALSE(hint->activeSelf());
    // Never again, even back on the second video.
    player->PlayVideoLevel(1);
    Frames(2);
    TapOn("OnVideoClick");
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(VideoPlayerTest, AVideoFromTheServerShowsItsProgressAndOffersARetryWhenItFails) {
    const std::string url = std::string(kServer) + "videos/extra.mp4";
    BuildPlayer();
    for (int i = 0; i < 3; ++i) Next();
    ASSERT_EQ(player->NowPlay, 4);
    auto request = http.Find(url);
    ASSERT_NE(request, nullptr);
    http.Progress(request, 40, 100);
    Frames(2);
    EXPECT_TRUE(player->progressPopup->activeSelf());
    EXPECT_FLOAT_EQ(player->progressBar->fillAmount(), 0.4f);
    // The look-ahead may have asked for the same file: every copy fails.
    for (auto& pending : http.Pending())
        if (pending->Url() == url) http.Fail(pending, "no internet");
    Frames(2);
    EXPECT_FALSE(player->progressPopup->activeSelf());
    EXPECT_TRUE(player->popupFailed->IsShown());
    EXPECT_NE(player->failedText->text().find("no internet"), std::string::npos);
    EXPECT_FALSE(data.Exists("videos/extra.mp4"));

    TapOn("PopupFailed/Card/RetryDownload");
    EXPECT_FALSE(player->popupFailed->IsShown());
    auto again = http.Find(url);
    ASSERT_NE(again, request);
    http.Respond(again, 200, "fetched video");
    Frames(2);
    EXPECT_EQ(data.Read("videos/extra.mp4").value(), "fetched video");
    EXPECT_EQ(player->videoPlayer->url(), data.Root() + "/videos/extra.mp4");
}

}  // namespace
