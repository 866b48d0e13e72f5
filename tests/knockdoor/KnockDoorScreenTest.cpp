// The door screen: the two stops and the end of the real door clip, the knocking at each stop,
// taps, the favourite heart, and that leaving (any way) leaves nothing running.

#include "audio/ContentSound.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/data/DataManager.h"
#include "knockdoor/KnockDoorGroup.h"
#include "knockdoor/KnockDoorTestScene.h"
#include "knockdoor/KnockDoorVideo.h"
#include "platform/gui/Image.h"
#include "platform/gui/UIFactory.h"

namespace {

// Plays a real 150-frame clip on the manual clock and checks what the door screen shows, sounds
// and vibrates at each step. Most tests begin with OpenGame, which returns once the door knocks at
// its first stop, and then tap to move it on to the second stop and the end. The leaving tests end
// the visit by key or button and check every source of sound and motion afterwards. Playability is
// steered through the store and the loaded catalogue, so those changes must come before the door
// is opened or set.
class KnockDoorScreenTest : public KnockDoorTestScene {};

TEST_F(KnockDoorScreenTest, TheDoorStopsAtItsTwoStopFramesAndOpensTheCardAtItsEnd) {
    ASSERT_TRUE(OpenGame());
    // Only Shed ships its clip, so the random draw can only take Shed.
    EXPECT_EQ(screen->DoorData()->DoorName, "Shed");
    EXPECT_EQ(hud->current.Get(), screen);
    // Shed's entry names no stop frames, so 5 here and 118 below come from the defaults.
    EXPECT_EQ(DoorFrame(), 5);
    EXPECT_TRUE(screen->videoPlayer->isPaused());
    EXPECT_EQ(screen->audioSource->clip()->name(), "knock");
    EXPECT_TRUE(screen->audioSource->loop());
    RunFor(2);
    EXPECT_EQ(DoorFrame(), 5) << "the door waits for a tap";

    TapDoor();
    EXPECT_TRUE(screen->isPlaying);
    // The hint goes with the tap. Knocking() asks for both hint and sound, so it is false until
    // the next stop.
    EXPECT_FALSE(screen->tapToOpen->activeSelf());
    // 113 frames at 30 fps are about 3.8 s, which fits in the 5 s allowed.
    ASSERT_TRUE(RunUntil([this] { return !screen->isPlaying; }, 5));
    // The frame after the second stop, so that the next tap plays on to the end.
    EXPECT_EQ(DoorFrame(), 118);
    EXPECT_TRUE(RunUntil([this] { return Knocking(); }, 1));
    RunFor(1);
    EXPECT_EQ(DoorFrame(), 118);
    EXPECT_FALSE(PopupShown());

    TapDoor();
    ASSERT_TRUE(RunUntil([this] { return PopupShown(); }, 2));
    // The clip has 150 frames counted from 0, so 149 is its last.
    EXPECT_EQ(DoorFrame(), 149);
    EXPECT_FALSE(KnockSounds());
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(popup->gameObject()->Find("Card")));
}

// A child taps the door anywhere, its handle and its lower half too: each of these points
// opens it (one per showing of the door).
TEST_F(KnockDoorScreenTest, ATapAnywhereOnTheDoorOpensIt) {
    // Shares of the screen's width and height, from its lower left: the handle, the lower
    // panel, the step and the middle.
    const Engine::Vector2 points[] = {{0.65f, 0.34f}, {0.5f, 0.2f}, {0.5f, 0.1f}, {0.5f, 0.55f}};
    for (Engine::Vector2 share : points) {
        ASSERT_TRUE(OpenGame());
        const Engine::Rect page = driver.Bounds(screen->gameObject());
        // Turns a share into a canvas point measured from the lower left: a y of 0.1 is a tenth of
        // the page's height above its bottom edge.
        driver.TapAt({page.x + share.x * page.width, page.y + share.y * page.height});
        Frames(2);
        EXPECT_TRUE(screen->isPlaying) << "a tap at " << share.x << ", " << share.y << " of the screen";
        // Each point needs a door at its first stop, so the visit ends here and the next round
        // opens the game anew.
        driver.PressBack();
        RunFor(1);
    }
}

TEST_F(KnockDoorScreenTest, EachKnockVibratesFiftyMillisecondsEveryHalfSecond) {
    ASSERT_TRUE(OpenGame());
    // The knock that ended OpenGame's wait is already recorded and would spoil the count.
    vibrator.calls.clear();
    // Counted from that knock, the next ones fall at 0.5, 1, 1.5 and 2 s. The extra quarter second
    // keeps the end of the wait well away from both the fourth and the fifth.
    RunFor(2.25);
    EXPECT_EQ(Vibrations(), 4);
    for (const auto& call : vibrator.calls) {
        // The record holds cancels too, and the length matters for vibrations alone.
        if (!call.cancel) {
            EXPECT_EQ(call.milliseconds, 50);
        }
    }
    EXPECT_TRUE(screen->knockDoorFX->isPlaying());
}

TEST_F(KnockDoorScreenTest, ATapAtAStopSilencesTheKnockAtOnceAndATapWhilePlayingDoesNothing) {
    ASSERT_TRUE(OpenGame());
    TapDoor();
    EXPECT_FALSE(KnockSounds()) << "silent in the frame of the tap";
    RunFor(0.5);
    const long long frame = DoorFrame();
    // Half a second is about 15 frames, so the door is near frame 20, far from the second stop,
    // and the next tap surely lands while it plays.
    EXPECT_GT(frame, 5);
    const int vibrations = Vibrations();
    TapDoor();
    EXPECT_TRUE(screen->isPlaying);
    EXPECT_FALSE(KnockSounds());
    RunFor(0.5);
    EXPECT_GT(DoorFrame(), frame) << "the tap while playing neither paused nor restarted it";
    EXPECT_EQ(Vibrations(), vibrations) << "no knocking while the door opens";
}

TEST_F(KnockDoorScreenTest, MarkingAFavouriteTwiceKeepsOneEntryAndTheNoticeHidesThreeSecondsAfterTheFirst) {
    ASSERT_TRUE(OpenGame());
    EXPECT_EQ(screen->imageFavorite->sprite().name, "HeartOff");
    TapOn("TopBar/imageFavorite");
    EXPECT_EQ(screen->imageFavorite->sprite().name, "HeartOn");
    EXPECT_TRUE(screen->textAddToCollection->activeSelf());
    RunFor(2);
    TapOn("TopBar/imageFavorite");
    EXPECT_EQ(user->DataSave()->favoriteDoors, std::vector<int>{0});
    // 2 + 1.05 s puts this just past 3 s from the first click. Had the second click restarted the
    // time, the notice would stay until 5 s.
    RunFor(1.05);
    EXPECT_FALSE(screen->textAddToCollection->activeSelf()) << "3 s after the first click";
    EXPECT_EQ(screen->imageFavorite->sprite().name, "HeartOn");
}

// Nothing of the door may go on over the home screen.
void ExpectSilentAtHome(KnockDoorScreen* screen, HUD* hud, const Engine::System::FakeVibrator& vibrator) {
    EXPECT_FALSE(screen->audioSource->isPlaying());
    EXPECT_FALSE(screen->videoPlayer->isPlaying());
    // The knocking loop is checked apart from the sound, since a loop left running would vibrate
    // again later even if all is quiet now.
    EXPECT_FALSE(screen->knockDoorCoroutine.IsRunning());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    // Stops here when nothing was recorded, because back() on an empty vector is undefined.
    ASSERT_FALSE(vibrator.calls.empty());
    // The cancel has to be the last call: a vibration started after it would stand here instead.
    EXPECT_TRUE(vibrator.calls.back().cancel) << "the running vibration is cut";
}

struct LeaveWay {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // True leaves by the device's back key, false by the button in the top bar.
    bool backKey;
    bool whilePlaying;
};

// WithParamInterface adds GetParam to a fixture that plain TEST_F tests use as well.
class LeaveTest : public KnockDoorScreenTest, public ::testing::WithParamInterface<LeaveWay> {};

TEST_P(LeaveTest, LeavingStopsThePlayerTheKnockingTheSoundAndTheVibration) {
    ASSERT_TRUE(OpenGame());
    if (GetParam().whilePlaying) {
        // 0.3 s is about 9 frames, so the door is left well before its second stop.
        TapDoor();
        RunFor(0.3);
    }
    if (GetParam().backKey) driver.PressBack();
    else TapOn("TopBar/btnBack");
    EXPECT_FALSE(KnockSounds()) << "silent at once";
    RunFor(1);
    ExpectSilentAtHome(screen, hud, vibrator);
    const int vibrations = Vibrations();
    // Five seconds would hold ten knocks at one every half second, so a loop that survived could
    // not go unnoticed.
    RunFor(5);
    EXPECT_EQ(Vibrations(), vibrations);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(screen->isShowing);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveWay{"BackKeyAtTheStop", true, false},
                                           LeaveWay{"BackButtonAtTheStop", false, false},
                                           LeaveWay{"BackKeyWhilePlaying", true, true},
                                           LeaveWay{"BackButtonWhilePlaying", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KnockDoorScreenTest, TheBackKeyWhileTheDoorIsStillPreparingNeverOpensItLater) {
    // OpenGame would wait for the knock, and the back key has to come while the video is still
    // being prepared.
    hud->OpenKnockDoorScene();
    EXPECT_FALSE(screen->isShowing);
    driver.PressBack();
    // As long as OpenGame gives a door to start knocking, so a late opening would show.
    RunFor(3);
    EXPECT_FALSE(screen->isShowing);
    EXPECT_EQ(screen->Group->alpha(), 0);
    EXPECT_FALSE(KnockSounds());
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
}

TEST_F(KnockDoorScreenTest, ADoorWhoseVideoFailsToPrepareGoesHomeWithTheDownloadNotice) {
    ASSERT_TRUE(OpenGame());
    // The file exists but holds plain text, so the door passes as downloaded and fails when the
    // player prepares it.
    store.SetString("doors/attic.mp4", Downloaded("broken.mp4"));
    screen->SetDoor(Nocturo::DataManager::Instance()->GetAsset<KnockDoorAsset>()->GetDoorData(2));
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(KnockSounds());
    EXPECT_FALSE(screen->knockDoorCoroutine.IsRunning());
    RunFor(1);
    EXPECT_FALSE(screen->isShowing);
}

TEST_F(KnockDoorScreenTest, WithNoPlayableDoorTheGameShowsTheDownloadNoticeInsteadOfOpening) {
    // A store whose Shed clip is gone is simulated by a catalogue without shipped clips.
    auto* doors = Nocturo::DataManager::Instance()->GetAsset<KnockDoorAsset>();
    // This changes the loaded catalogue itself, so the clip has to be put back before the second
    // visit below.
    doors->dataList.front()->VideoClip = {};
    hud->OpenKnockDoorScene();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(screen->isShowing);
    EXPECT_FALSE(KnockSounds());

    // The next visit is a showing of its own: its back key works although the last visit's
    // way home never closed the screen.
    RunFor(3);
    doors->dataList.front()->VideoClip = {"videos/shed.mp4"};
    ASSERT_TRUE(OpenGame());
    driver.PressBack();
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_FALSE(KnockSounds());
}

TEST_F(KnockDoorScreenTest, ADownloadCountsOnlyWhileItsFileIsThere) {
    // One copy of the data serves every check below. The answers still change, because IsPlayable
    // looks at the store and the disk on each call.
    KnockDoorData attic = *Nocturo::DataManager::Instance()->GetAsset<KnockDoorAsset>()->GetDoorData(2);
    EXPECT_FALSE(KnockDoorVideo::IsPlayable(attic));
    store.SetString("doors/attic.mp4", "");
    EXPECT_FALSE(KnockDoorVideo::IsPlayable(attic));
    // An entry with a path is not enough: no file of this name is ever made.
    store.SetString("doors/attic.mp4", DoorClipFolder() + "/downloads/gone.mp4");
    EXPECT_FALSE(KnockDoorVideo::IsPlayable(attic));
    store.SetString("doors/attic.mp4", Downloaded("attic.mp4"));
    EXPECT_TRUE(KnockDoorVideo::IsPlayable(attic));
    EXPECT_EQ(KnockDoorVideo::DownloadedFile(attic), Downloaded("attic.mp4"));
}

TEST_F(KnockDoorScreenTest, TheScreenFindsItsPartsByNameAndTheKnockIsDecodedOnceForAllPlays) {
    // The log lines date from the building of the hub, when each of these fields was empty and
    // filled by name.
    for (const char* field : {"videoPlayer", "knockDoorFX", "audioSource", "tapToOpen", "endVideoKnockDoor",
                              "knockDoorLevelScreen", "textAddToCollection"})
        EXPECT_TRUE(log->Contains(std::string("Reset ") + field + " in KnockDoorScreen")) << field;
    ASSERT_TRUE(OpenGame());
    Engine::Media::AudioClipPtr knock = screen->audioSource->clip();
    TapDoor();
    ASSERT_TRUE(RunUntil([this] { return Knocking(); }, 5));
    // Pointers are compared, not contents: decoding again would give an equal clip at another
    // address.
    EXPECT_EQ(screen->audioSource->clip(), knock);
    EXPECT_EQ(ContentSound::Load(ContentRef{"sounds/knock.wav"}), knock);
}

}  // namespace

namespace {

class KnockDoorGroupTest : public KnockDoorTestScene {};

TEST_F(KnockDoorGroupTest, AGroupFindsItsContentNodeWhenTheSceneLeftItEmpty) {
    KnockDoorGroup* group = nullptr;
    Engine::GameObject* content = nullptr;
    {
        // Made as a scene builds it: the parts exist before the group wakes.
        Engine::BuildScope scope;
        Engine::GameObject* holder = UI::Factory::CreateUIObject("Group", root);
        content = UI::Factory::CreateUIObject("Content", holder);
        group = holder->AddComponent<KnockDoorGroup>();
    }
    EXPECT_EQ(group->content.Get(), UI::RectTransform::Of(content));
    EXPECT_TRUE(log->Contains("Reset content in KnockDoorGroup"));
}

}  // namespace
