// The sound player on real decoded clips: the timer's silent countdown, play and stop, resume,
// the loop with a timer, the labels, the pulse, the reset at each opening and leaving.

#include <algorithm>

#include "soundboard/SoundBoardTestScene.h"

namespace {

class SoundScreenTest : public SoundBoardTestScene {};

TEST_F(SoundScreenTest, WithTheTimerOffTheSoundStartsOnTheNextFrame) {
    OpenPlayer();
    EXPECT_EQ(player->titleName->text(), "Moan");
    TapPlay();
    // isPlaying rises with the tap and also covers the countdown, while Sounding() asks for the
    // audio itself. Even a timer of 0 leaves one frame between the two.
    EXPECT_TRUE(player->isPlaying);
    EXPECT_FALSE(Sounding());
    EXPECT_FALSE(player->tapToPrank->activeSelf());
    Frame();
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(player->audioSource->clip()->name(), "moan");
    EXPECT_FALSE(player->audioSource->loop());
}

TEST_F(SoundScreenTest, AThirtySecondTimerWaitsSilentlyAndPlayDuringTheWaitCancelsIt) {
    OpenPlayer();
    ChooseTimer(2);
    EXPECT_EQ(TimerLabel(), "30s");
    TapPlay();
    EXPECT_TRUE(player->fxSound->isPlaying()) << "the sparkles run from the start";
    // The two waits bracket the 30 s mark: still silent at 29.8 s, heard by 30.1 s.
    RunFor(29.8);
    EXPECT_FALSE(Sounding());
    RunFor(0.3);
    EXPECT_TRUE(Sounding()) << "heard 30 s after play";

    // A fresh opening: play, and play again during the wait.
    driver.PressBack();
    RunFor(1);
    OpenPlayer();
    // Chosen again because each opening puts the timer back to Off.
    ChooseTimer(2);
    TapPlay();
    RunFor(10);
    TapPlay();
    EXPECT_FALSE(player->isPlaying);
    // Reaches 40 s after the first play, well past the point where the cancelled countdown would
    // have ended.
    RunFor(30);
    EXPECT_FALSE(Sounding()) << "the stopped countdown never plays";
    TapPlay();
    RunFor(29.8);
    EXPECT_FALSE(Sounding()) << "a fresh 30 s";
    RunFor(0.3);
    EXPECT_TRUE(Sounding());
}

TEST_F(SoundScreenTest, StopPausesAndPlayResumesWhereItStopped) {
    OpenPlayer();
    TapPlay();
    RunFor(0.5);
    ASSERT_TRUE(Sounding());
    TapPlay();
    EXPECT_FALSE(Sounding());
    // The clip lasts one second, so stopping after half of it leaves a position that can be told
    // from both ends. A restart instead of a resume would read near 0 further down.
    const float stopped = player->audioSource->time();
    EXPECT_GT(stopped, 0.4f);
    RunFor(1);
    EXPECT_FLOAT_EQ(player->audioSource->time(), stopped);
    TapPlay();
    EXPECT_TRUE(Sounding()) << "at once, without a countdown";
    EXPECT_NEAR(player->audioSource->time(), stopped, 0.02f);
}

// A child taps the word as readily as the switch beside it: both turn looping on and off.
TEST_F(SoundScreenTest, TheWordLoopTurnsTheSwitchAsTheSwitchDoes) {
    OpenPlayer();
    Engine::GameObject* word = driver.FindByText("Loop");
    ASSERT_NE(word, nullptr);
    // The order is word, switch, word. The switch turning off what the word turned on shows that
    // both act on one state.
    TapOn(word);
    EXPECT_TRUE(player->looping->IsLooping());
    TapOn("Background/Top/UIButton/Loop/Button");
    EXPECT_FALSE(player->looping->IsLooping());
    TapOn(word);
    EXPECT_TRUE(player->looping->IsLooping());
}

TEST_F(SoundScreenTest, ALoopWithAFifteenSecondTimerPlaysOncePerPeriod) {
    OpenPlayer();
    TapOn("Background/Top/UIButton/Loop/Button");
    EXPECT_TRUE(player->looping->IsLooping());
    ChooseTimer(1);
    TapPlay();
    // The one-second sound comes after 15 s of silence each time: at 15, 31 and 47 s.
    std::vector<double> starts;
    // Remembers the previous frame, so that only the change from silence to sound is recorded and
    // a sound lasting many frames counts once.
    bool was = false;
    for (double t = 0; t < 55; t += 1.0 / 60) {
        Frame(1.0 / 60);
        bool now = Sounding();
        if (now && !was) starts.push_back(t);
        was = now;
    }
    // One period is 15 s of silence plus the one-second clip, 16 s in all. A fourth start would
    // come at about 63 s, after the loop has ended at 55 s. The tolerances widen from start to
    // start because small frame delays add up over the periods.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[0], 15, 0.1);
    EXPECT_NEAR(starts[1], 31, 0.2);
    EXPECT_NEAR(starts[2], 47, 0.3);
    EXPECT_TRUE(player->isPlaying) << "counting down again";
}

TEST_F(SoundScreenTest, ASoundThatEndsWithoutTheLoopShowsTheHintAgainAndPlaysOnceMore) {
    OpenPlayer();
    TapPlay();
    // Long enough for the frame before the start and the whole one-second clip, so the sound has
    // ended by itself and not through a tap.
    RunFor(1.3);
    EXPECT_FALSE(Sounding());
    EXPECT_FALSE(player->isPlaying);
    EXPECT_TRUE(player->tapToPrank->activeSelf());
    EXPECT_FALSE(player->fxSound->isEmitting());
    RunFor(2);
    EXPECT_FALSE(Sounding()) << "an end counts once";
    TapPlay();
    Frame();
    EXPECT_TRUE(Sounding()) << "from the beginning";
    EXPECT_LT(player->audioSource->time(), 0.1f);
}

struct OptionLabel {
    int option;
    const char* label;
    int seconds;
};

class TimerLabelTest : public SoundScreenTest, public ::testing::WithParamInterface<OptionLabel> {};

TEST_P(TimerLabelTest, EachOptionSetsItsSecondsAndLabel) {
    OpenPlayer();
    ChooseTimer(3);  // 45 s first, so that a kept value shows
    // Called directly instead of through the panel, so that an index outside the listed choices
    // can be passed as well.
    player->ClickDropdownOption(GetParam().option);
    EXPECT_EQ(TimerLabel(), GetParam().label);
    EXPECT_EQ(player->dropdown->ValueDropdownTimer(), GetParam().seconds);
}

// Option 7 matches no choice and must leave the timer alone, so it expects the 45 s chosen just
// before. Option 3 is missing from the list because it is that starting choice. The generated test
// names, such as Option0, keep to letters and digits, as the framework requires.
INSTANTIATE_TEST_SUITE_P(Options, TimerLabelTest,
                         ::testing::Values(OptionLabel{0, "Off", 0}, OptionLabel{1, "15s", 15},
                                           OptionLabel{2, "30s", 30}, OptionLabel{4, "60s", 60},
                                           OptionLabel{7, "45s", 45}),
                         [](const auto& info) { return "Option" + std::to_string(info.param.option); });

TEST_F(SoundScreenTest, ThePanelDropsOutOfTheChipAndFoldsBack) {
    OpenPlayer();
    DropdownTimer* timer = player->dropdown.Get();
    EXPECT_FALSE(timer->dropdownContent->gameObject()->activeSelf());
    TapOn("Background/Top/UIButton/Timer");
    RunFor(0.6);
    EXPECT_TRUE(timer->isOpenDropdown);
    EXPECT_FLOAT_EQ(timer->dropdownContent->sizeDelta().y, DropdownTimer::DROPDOWNCONTENTHEIGHT);
    EXPECT_FLOAT_EQ(timer->dropdownContent->anchoredPosition().y, DropdownTimer::kOpenPosY);
    EXPECT_FLOAT_EQ(timer->arrow->localEulerAngles().z, 180);
    TapOn("Background/Top/UIButton/Timer");
    RunFor(0.25);
    // Closing has two stages: the panel is hidden once folded, and the open flag drops 0.2 s
    // later. A quarter of a second after the tap only the first is done; after half a second both
    // are.
    EXPECT_FALSE(timer->dropdownContent->gameObject()->activeSelf());
    EXPECT_TRUE(timer->isOpenDropdown) << "until 0.2 s after the fold";
    RunFor(0.25);
    EXPECT_FALSE(timer->isOpenDropdown);
    // The panel also returns to its starting position, so that the next opening drops from the
    // chip again.
    EXPECT_FLOAT_EQ(timer->dropdownContent->anchoredPosition().y, DropdownTimer::DROPDOWNCONTENTORIGINPOSY);
}

TEST_F(SoundScreenTest, ChoosingATimerDuringTheCountdownStartsItAgainWithTheNewValue) {
    OpenPlayer();
    ChooseTimer(2);
    TapPlay();
    RunFor(20);
    ChooseTimer(1);  // chosen 0.5 s before it returns
    EXPECT_TRUE(player->isPlaying);
    // The old countdown had less than 10 s left and would sound during this wait. The new one has
    // run 0.5 s inside ChooseTimer(), so this ends at 14.7 s, just short of 15, and the next wait
    // passes it at 15.2 s.
    RunFor(14.2);
    EXPECT_FALSE(Sounding()) << "neither the rest of the 30 s nor already the 15 s";
    RunFor(0.5);
    EXPECT_TRUE(Sounding());
}

TEST_F(SoundScreenTest, ThePicturePulsesBetweenOneAndOnePointFourAndRestsAtOneWhenStopped) {
    OpenPlayer();
    TapPlay();
    // Both start outside the possible range, so the first frame replaces them.
    float lowest = 10, highest = 0;
    // Forty frames are about 0.67 s, less than the one-second clip. The sound must still be
    // running afterwards, because the next tap is meant to stop it; after its end the same tap
    // would start it again.
    for (int i = 0; i < 40; ++i) {
        Frame(1.0 / 60);
        lowest = std::min(lowest, PictureScale());
        highest = std::max(highest, PictureScale());
    }
    EXPECT_GE(lowest, 1.0f);
    EXPECT_LE(highest, 1.4f);
    EXPECT_GT(highest, 1.05f) << "the loud tone moves the picture";
    TapPlay();
    RunFor(0.2);
    EXPECT_FLOAT_EQ(PictureScale(), 1.0f);
}

TEST_F(SoundScreenTest, EachOpeningResetsTheLoopAndTheTimer) {
    OpenPlayer(0);
    TapOn("Background/Top/UIButton/Loop/Button");
    ChooseTimer(2);
    driver.PressBack();
    RunFor(1);
    ASSERT_EQ(hud->current.Get(), hud->Sound.Get());
    OpenPlayer(2);
    EXPECT_EQ(player->titleName->text(), "Howl");
    // State and display are checked separately, the flag and the seconds as well as the sprite and
    // the label, since a reset of one alone would leave the player showing something untrue.
    EXPECT_FALSE(player->looping->IsLooping());
    EXPECT_EQ(player->looping->loopImage->sprite().name, "LoopOff");
    EXPECT_EQ(TimerLabel(), "Off");
    EXPECT_EQ(player->dropdown->ValueDropdownTimer(), 0);
    EXPECT_TRUE(player->tapToPrank->activeSelf());
}

struct LeaveWay {
    const char* name;
    bool backKey;
};

class LeaveTest : public SoundScreenTest, public ::testing::WithParamInterface<LeaveWay> {};

TEST_P(LeaveTest, LeavingDuringTheCountdownLeavesSilenceOverTheList) {
    OpenPlayer();
    ChooseTimer(1);
    TapPlay();
    RunFor(5);
    if (GetParam().backKey) driver.PressBack();
    else TapOn("Background/Top/btnBack");
    EXPECT_FALSE(player->isPlaying);
    // Leaving also takes the clip away from the audio source, besides ending the countdown.
    EXPECT_FALSE(player->audioSource->clip());
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Sound.Get());
    // The list has the screen to itself, as when home opened it: no bar over its last row.
    EXPECT_FALSE(driver.IsVisible(driver.FindByName("BottomNav")));
    // Thirty seconds of frames go well beyond the roughly 10 s that were left of the countdown.
    // Checking at every frame also catches a short sound, and the assertion stops at the first one
    // and reports its time.
    for (int i = 0; i < 30 * 60; ++i) {
        Frame(1.0 / 60);
        ASSERT_FALSE(Sounding()) << "at " << i / 60.0 << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest, ::testing::Values(LeaveWay{"BackKey", true}, LeaveWay{"BackButton", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundScreenTest, LeavingWhileTheSoundPlaysSilencesItAtOnce) {
    OpenPlayer();
    TapPlay();
    // The sound starts on the frame after the tap, so without this frame there would be nothing to
    // silence.
    Frame();
    ASSERT_TRUE(Sounding());
    driver.PressBack();
    EXPECT_FALSE(Sounding());
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Sound.Get());
    EXPECT_FALSE(player->fxSound->isEmitting());
}

TEST_F(SoundScreenTest, TheScreenFindsItsPartsAndSplitsTheScreenFortyFiveToFiftyFive) {
    // Each part is expected to be reported in the log under its field name, so renaming a field or
    // changing the message means changing this list too.
    for (const char* field : {"topScreen", "bottomScreen", "UIButton", "playButton", "tapToPrank", "titleName",
                              "buttonBack", "dropdown", "audioSource", "looping", "fxSound", "imageSound"})
        EXPECT_TRUE(log->Contains(std::string("Debug ") + field + " in SoundScreen")) << field;
    EXPECT_TRUE(log->Contains("Reset loopTickImage in LoopingSound"));
    EXPECT_EQ(player->SpectrumData().size(), 128u);
    // The first child is the measure, not the screen object itself. The shares nest: for a height
    // of 1000 the top is 450 and the bottom 550, and the top divides into 166.5 for the button row
    // and 283.5 for the play button.
    const float height = UI::RectTransform::Of(player->gameObject()->GetChild(0))->rect().height;
    EXPECT_FLOAT_EQ(player->topScreen->rect().height, height * 0.45f);
    EXPECT_FLOAT_EQ(player->bottomScreen->rect().height, height * 0.55f);
    EXPECT_FLOAT_EQ(player->UIButton->rect().height, height * 0.45f * 0.37f);
    EXPECT_FLOAT_EQ(player->playButton->rect().height, height * 0.45f * 0.63f);
}

}  // namespace
