// The saved-video gallery: its rows, the delete question answered by the row that asked, the
// preview with its drag bar, and sharing behind the grown-up gate.

#include <fstream>

#include "ads/AdsManager.h"
#include "calls/myvideos/DeleteUI.h"
#include "calls/myvideos/MyVideoDispayItem.h"
#include "calls/myvideos/MyVideoUI.h"
#include "calls/myvideos/NewVideoUrlManager.h"
#include "calls/myvideos/PreviewMyVideoUI.h"
#include "calls/recording/RecordingTestScene.h"
#include "platform/gui/InputQueue.h"
#include "platform/testing/system/FakeShareSheet.h"
#include "ui/GrownUpGate.h"

namespace fs = std::filesystem;

namespace {

// The tests tap their way through the gallery and compare what is on screen with the saved list,
// the files on disk and the fake share sheet. SetUp builds the hub and saves three videos, after
// which a test calls OpenGallery, picks a row from ShownRows and taps a button inside it with
// TapIn. Gallery, Preview and Player reach one another through the hub, so they need it built. The
// RunFor after a tap gives the screen time to change before it is checked.
class MyVideoUITest : public RecordingTestScene {
protected:
    void SetUp() override {
        BuildRecordingHub();
        // Three saved calls; the second has no thumbnail file.
        for (int n = 1; n <= 3; ++n) {
            const std::string mp4 = (dir / ("recording_" + std::to_string(n) + ".mp4")).string();
            // Separate copies of one clip, so that deleting one entry's file leaves the others
            // playable.
            fs::copy_file(LongClipFolder() + "/videos/santa_1.mp4", mp4);
            const std::string png = (dir / ("image_" + std::to_string(n) + ".png")).string();
            if (n != 2) {
                // The width of 30 is what the row test later looks for to know that this file was
                // loaded.
                Engine::Texture picture(30, 40);
                screen.WritePng(picture, png);
            }
            // The length is the one passed in, not read from the clip: 4, 5 and 6 seconds. The
            // second entry names a thumbnail path although no file is there.
            ASSERT_TRUE(Videos()->Add(mp4, 3 + n, png));
        }
    }
    MyVideoUI* Gallery() const { return dynamic_cast<MyVideoUI*>(hud->MyVideo.Get()); }
    PreviewMyVideoUI* Preview() const { return Gallery()->preview.Get(); }
    NewVideoUrlManager* Player() const { return Preview()->videoUrlManager.Get(); }
    // The gallery keeps surplus rows hidden for reuse, so items can be longer than the list of
    // videos. Fetch the rows again after a change, since a position may then hold another video.
    std::vector<MyVideoDispayItem*> ShownRows() const {
        std::vector<MyVideoDispayItem*> rows;
        for (auto& row : Gallery()->items)
            if (row && row->gameObject()->activeSelf()) rows.push_back(row.Get());
        return rows;
    }
    // Searches below the row, because the rows have buttons of the same names. A missing button
    // fails the test and returns false without tapping.
    bool TapIn(MyVideoDispayItem* row, const char* button) {
        Engine::GameObject* go = row->gameObject()->Find(button);
        EXPECT_NE(go, nullptr) << button;
        return go && driver.Tap(go);
    }
    // Home's Videos tab, then its My Videos tile.
    void OpenGallery() {
        ASSERT_TRUE(Tap("BottomNav/Videos"));
        RunFor(0.5);
        ASSERT_TRUE(Tap("OpenMyVideoScene"));
        RunFor(1);
        // A failed ASSERT in a helper leaves the helper but not the test that called it, so the
        // test's next steps still run.
        ASSERT_EQ(hud->current.Get(), hud->MyVideo.Get());
    }

    Engine::System::FakeShareSheet shareSheet;
    // Registered for the whole test, so shares end up in the fake's list, where the tests read
    // them.
    Engine::ScopedService<Engine::System::IShareSheet> shareService{&shareSheet};
};

TEST_F(MyVideoUITest, VideosTabTileOpensTheGalleryWithOneRowPerVideo) {
    OpenGallery();
    auto rows = ShownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->txtVideoName->text(), "Video 1");
    EXPECT_EQ(rows[0]->txtVideoDes->text(), "3-5-2024 | 00:04");
    EXPECT_EQ(rows[2]->txtVideoName->text(), "Video 3");
    for (auto* row : rows) EXPECT_TRUE(driver.IsVisible(row->gameObject()));
    // A thumbnail file shows; a missing one leaves the default picture.
    EXPECT_EQ(rows[0]->icon->sprite().texture->width(), 30);
    EXPECT_EQ(rows[1]->icon->sprite(), rows[1]->defaultIcon);
    EXPECT_FALSE(Gallery()->emptyNotice->activeSelf());
}

// The denied question comes first on purpose: if the first row still listened for the answer after
// the denial, confirming for the second row would delete both videos.
TEST_F(MyVideoUITest, DenyOnOneRowThenConfirmOnAnotherDeletesOnlyThatOne) {
    OpenGallery();
    auto rows = ShownRows();
    ASSERT_TRUE(TapIn(rows[0], "btnTrash"));
    RunFor(0.5);
    ASSERT_TRUE(driver.IsVisible(hud->Delete->gameObject()));
    ASSERT_TRUE(Tap("Delete/mainFrame/denyButton"));
    RunFor(0.5);
    EXPECT_EQ(Videos()->Videos.size(), 3u);

    ASSERT_TRUE(TapIn(rows[1], "btnTrash"));
    RunFor(0.5);
    ASSERT_TRUE(Tap("Delete/mainFrame/acceptButton"));
    RunFor(0.5);
    ASSERT_EQ(Videos()->Videos.size(), 2u);
    EXPECT_EQ(Videos()->Videos[0].Name, "Video 1");
    // The remaining videos keep their names; removing the second does not renumber the third.
    EXPECT_EQ(Videos()->Videos[1].Name, "Video 3");
    EXPECT_FALSE(fs::exists(dir / "recording_2.mp4"));
    EXPECT_TRUE(fs::exists(dir / "recording_1.mp4"));
    EXPECT_TRUE(fs::exists(dir / "image_1.png"));
    EXPECT_EQ(store.GetString("vd").find("Video 2"), std::string::npos);
    // The surplus row is hidden and kept for later.
    EXPECT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(Gallery()->items.size(), 3u);
    EXPECT_EQ(ShownRows()[1]->txtVideoName->text(), "Video 3");
}

TEST_F(MyVideoUITest, PreviewPlaysScrubsAndPlaysTheSameFileAgainWithoutPreparing) {
    OpenGallery();
    ASSERT_TRUE(TapIn(ShownRows()[0], "btnSelect"));
    RunFor(0.5);
    ASSERT_TRUE(Preview()->isShown());
    EXPECT_TRUE(hud->LockingPopUpMess);
    // Counts how often the player has prepared a file. It must still be 1 when the same video is
    // opened again at the end of this test.
    EXPECT_EQ(Player()->preparations(), 1);
    EXPECT_FALSE(Player()->loading->activeSelf());
    ASSERT_TRUE(Tap("preview/playButton"));
    RunFor(1);
    EXPECT_TRUE(Player()->videoPlayer->isPlaying());
    // The slider's value is in seconds of video, so a second of playing takes it beyond 0.5.
    EXPECT_GT(Player()->m_CurrentTimerSlider->value(), 0.5f);

    // Dragging the bar three quarters along moves the video there. The hub is scaled to
    // leave the ad its room, so the drag is measured on the bar as it is drawn.
    Engine::GameObject* bar = driver.Find("preview/m_InteractiveSlider");
    const float barWidth = UI::RectTransform::Of(bar)->WorldRect().width;
    // The drag starts at the middle of the bar, so a quarter of its width to the right ends at 0.5
    // + 0.25 = 0.75 of the clip.
    ASSERT_TRUE(driver.Drag(bar, {barWidth / 4, 0}));
    RunFor(0.1);
    EXPECT_NEAR(Player()->videoPlayer->time(), 0.75 * kClipSeconds, 0.5);
    EXPECT_TRUE(Player()->videoPlayer->isPlaying());
    EXPECT_NE(driver.Find("preview/m_ScrubTime")->GetComponent<UI::Text>()->text(), "");

    ASSERT_TRUE(Tap("preview/btnBack"));
    RunFor(0.5);
    EXPECT_FALSE(Preview()->isShown());
    EXPECT_FALSE(hud->LockingPopUpMess);
    // Closing the preview also stops the video and releases the popup lock taken on opening.
    EXPECT_FALSE(Player()->videoPlayer->isPlaying());

    ASSERT_TRUE(TapIn(ShownRows()[0], "btnSelect"));
    RunFor(0.5);
    EXPECT_EQ(Player()->preparations(), 1);
    EXPECT_FALSE(Player()->loading->activeSelf());
}

// A finger on the bar holds the video while the position follows it; the video goes on from
// where the finger lifts.
TEST_F(MyVideoUITest, TheVideoWaitsUnderTheFingerAndPlaysFromWhereItLifts) {
    OpenGallery();
    ASSERT_TRUE(TapIn(ShownRows()[0], "btnSelect"));
    RunFor(0.5);
    ASSERT_TRUE(Tap("preview/playButton"));
    RunFor(1);
    ASSERT_TRUE(Player()->videoPlayer->isPlaying());

    Engine::GameObject* bar = driver.Find("preview/m_InteractiveSlider");
    const Engine::Rect drawn = driver.VisibleRect(bar);
    const Engine::Vector2 from = drawn.center();
    // From the middle of the bar to three quarters along, on the part of it that is visible.
    const Engine::Vector2 to = from + Engine::Vector2{drawn.width / 4, 0};
    UI::InputQueue::PointerDownCanvas(from);
    Frames(1);
    // Ten moves of a tenth of the way, one per frame, so the bar sees a finger travelling and not
    // a single jump.
    for (int i = 1; i <= 10; ++i) {
        UI::InputQueue::PointerMoveCanvas(from + (to - from) * (static_cast<float>(i) / 10));
        Frames(1);
    }
    const double held = Player()->videoPlayer->time();
    RunFor(1);
    EXPECT_FALSE(Player()->videoPlayer->isPlaying()) << "the video runs on under the finger";
    // Had the video gone on playing, its time would be about a second further by now, far outside
    // 0.05.
    EXPECT_NEAR(Player()->videoPlayer->time(), held, 0.05);
    EXPECT_NEAR(Player()->m_CurrentTimerSlider->value(), 0.75 * kClipSeconds, 0.5);
    EXPECT_EQ(Player()->m_PlayPause_IMG->sprite(), Player()->m_PlaySprite);

    UI::InputQueue::PointerUpCanvas(to);
    RunFor(0.1);
    EXPECT_TRUE(Player()->videoPlayer->isPlaying());
    EXPECT_NEAR(Player()->videoPlayer->time(), 0.75 * kClipSeconds, 0.5);
    EXPECT_EQ(Player()->m_PlayPause_IMG->sprite(), Player()->m_PauseSprite);

    // A plain tap on the bar, with the video paused, plays from the tapped place.
    ASSERT_TRUE(Tap("preview/playButton"));
    // The play button toggles: tapped while the video plays, it pauses it.
    ASSERT_FALSE(Player()->videoPlayer->isPlaying());
    UI::InputQueue::PointerDownCanvas(from);
    Frames(1);
    UI::InputQueue::PointerUpCanvas(from);
    RunFor(0.1);
    EXPECT_TRUE(Player()->videoPlayer->isPlaying());
    // The finger went down and up at the middle of the bar, which is half of the clip.
    EXPECT_NEAR(Player()->videoPlayer->time(), 0.5 * kClipSeconds, 0.5);
}

// The preview has the whole screen; the gallery it returns to has its MREC at the bottom again.
TEST_F(MyVideoUITest, TheMrecTheGalleryHadIsBackAfterThePreview) {
    // The MREC the loading screen put at the bottom.
    mediation.FinishInitialization();
    RunFor(1);
    AdsManager::instance->ShowMRECsBottom();
    OpenGallery();
    auto mrecShown = [this] {
        // No record for the ad unit counts as not shown.
        const auto* mrec = mediation.MRecRecordOf(build.mrecAdUnitId);
        return mrec && mrec->visible;
    };
    ASSERT_TRUE(mrecShown()) << "the gallery opens with its MREC";
    ASSERT_TRUE(TapIn(ShownRows()[0], "btnSelect"));
    RunFor(0.5);
    EXPECT_FALSE(mrecShown());
    ASSERT_TRUE(Tap("preview/btnBack"));
    RunFor(0.5);
    ASSERT_FALSE(Preview()->isShown());
    EXPECT_TRUE(mrecShown());
}

TEST_F(MyVideoUITest, DraggingPastTheEndFinishesTheVideoInsteadOfStartingItAgain) {
    OpenGallery();
    ASSERT_TRUE(TapIn(ShownRows()[0], "btnSelect"));
    RunFor(0.5);
    ASSERT_TRUE(Tap("preview/playButton"));
    RunFor(1);
    Engine::GameObject* bar = driver.Find("preview/m_InteractiveSlider");
    const float barWidth = UI::RectTransform::Of(bar)->WorldRect().width;
    // A full width from the middle ends half a bar beyond the right end, so the position has to be
    // held at the end of the clip.
    ASSERT_TRUE(driver.Drag(bar, {barWidth, 0}));
    RunFor(0.5);
    EXPECT_FALSE(Player()->videoPlayer->isPlaying());
    // Finishing rewinds: the video stands at zero with the play picture showing, ready to be
    // started again.
    EXPECT_EQ(Player()->videoPlayer->time(), 0.0);
    EXPECT_EQ(Player()->m_InteractiveSlider->value(), 0.0f);
    EXPECT_EQ(Player()->m_PlayPause_IMG->sprite(), Player()->m_PlaySprite);
}

TEST_F(MyVideoUITest, MissingFileShowsAnErrorInsteadOfLoadingForever) {
    // The file goes but its entry stays in the saved list, so the third row is still there to tap.
    fs::remove(dir / "recording_3.mp4");
    OpenGallery();
    ASSERT_TRUE(TapIn(ShownRows()[2], "btnSelect"));
    RunFor(0.5);
    EXPECT_FALSE(Player()->loading->activeSelf());
    EXPECT_TRUE(driver.IsVisible(Player()->errorText->gameObject()));
    EXPECT_EQ(Player()->errorText->text(), "This video is missing");
}

TEST_F(MyVideoUITest, SharingWaitsForTheGrownUp) {
    OpenGallery();
    ASSERT_TRUE(TapIn(ShownRows()[0], "btnShare"));
    RunFor(0.5);
    EXPECT_TRUE(GrownUpGate::IsShown());
    // The gate alone must not hand anything over; the file reaches the sheet after the answer
    // below.
    EXPECT_TRUE(shareSheet.shared.empty());
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    RunFor(0.5);
    ASSERT_EQ(shareSheet.shared.size(), 1u);
    EXPECT_EQ(shareSheet.shared[0].files, std::vector<std::string>{(dir / "recording_1.mp4").string()});
    // The row's flag is down again once the share is done.
    EXPECT_FALSE(ShownRows()[0]->sharing);
}

TEST_F(MyVideoUITest, ThePreviewsShareButtonSharesTheVideoShownAfterTheGate) {
    OpenGallery();
    // The third row, so that sharing the first video by mistake would be noticed in the file path
    // below.
    ASSERT_TRUE(TapIn(ShownRows()[2], "btnSelect"));
    RunFor(0.5);
    ASSERT_TRUE(Tap("preview/btnShare")) << driver.lastError();
    RunFor(0.5);
    ASSERT_TRUE(GrownUpGate::IsShown());
    // A second tap while the gate asks does not ask again.
    EXPECT_FALSE(driver.Tap(driver.Find("preview/btnShare")));
    // Refusing shares nothing and must leave the button usable, which the second round checks.
    ASSERT_TRUE(Tap(GrownUpGate::kNotNowPath));
    RunFor(0.5);
    EXPECT_TRUE(shareSheet.shared.empty());

    ASSERT_TRUE(Tap("preview/btnShare"));
    RunFor(0.5);
    ASSERT_TRUE(Tap(GrownUpGate::kAnswerPath));
    RunFor(0.5);
    ASSERT_EQ(shareSheet.shared.size(), 1u);
    EXPECT_EQ(shareSheet.shared[0].files, std::vector<std::string>{(dir / "recording_3.mp4").string()});
    EXPECT_EQ(shareSheet.shared[0].subject, "Zar azu Rerora");
    EXPECT_EQ(shareSheet.shared[0].text, "");
}

}  // namespace
