// The running call: which clip plays, the call time, the end of the call and leaving it, the
// voice overlay and the user's camera picture.

#include "calls/calling/CallingTestScene.h"
#include "calls/calling/PopupEndCall.h"
#include "calls/calling/SetUpVoiceCall.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/calling/UIVoiceCall.h"
#include "platform/engine/Random.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Text.h"

namespace {

// Short reads of the running call for the tests below. Each helper goes through Screen() at the
// moment it is called, so none of them may be used before SetUp has built the hub.
class ScreenCallingTest : public CallingTestScene {
protected:
    void SetUp() override { BuildCallingHub(); }
    VideoManager* Video() const { return Screen()->m_videoManager.Get(); }
    std::string Label() const { return Screen()->timer->text(); }
    float BarAlpha() const { return Bar()->GetComponent<UI::CanvasGroup>()->alpha(); }
    bool CardShown() const { return driver.IsVisible(Screen()->m_PopUpEndCall.Get()); }
};

TEST_F(ScreenCallingTest, ShippedClipPlaysWithoutReadingTheSettingsStore) {
    recordingStore.reads.clear();
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    // The message dereferences begin(), which works because a streamed message is evaluated only
    // when the expectation fails, that is when at least one key was read.
    EXPECT_TRUE(recordingStore.reads.empty()) << *recordingStore.reads.begin();
    Engine::Media::VideoPlayer* player = Video()->m_VideoPlayer.Get();
    ASSERT_TRUE(player->clip());
    EXPECT_EQ(player->clip()->originalPath(), ClipPath());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(Video()->loading->activeSelf());
}

// Character 1 ships no clip of its own, so the settings store decides whether it can call: the key
// is its file name and the value is the path to play.
TEST_F(ScreenCallingTest, DownloadOnlyCharacterCallsOnceItsPathIsStored) {
    recordingStore.reads.clear();
    EXPECT_FALSE(hud->UpdateCharacterId(1));
    // Both GetString and HasKey record the key in a multiset, so a count of 1 means a single
    // lookup; asking HasKey first and GetString after it would count 2.
    EXPECT_EQ(recordingStore.reads.count("ghost_call.mp4"), 1u);
    recordingStore.SetString("ghost_call.mp4", "");
    EXPECT_FALSE(hud->UpdateCharacterId(1));

    recordingStore.SetString("ghost_call.mp4", ClipPath());
    ASSERT_TRUE(Call(1));
    RunFor(0.5);
    Engine::Media::VideoPlayer* player = Video()->m_VideoPlayer.Get();
    // A stored path plays through the player's Url source, whereas a shipped file is handed over
    // as a clip object, as the first test checks.
    EXPECT_EQ(player->source(), Engine::Media::VideoSource::Url);
    EXPECT_EQ(player->url(), ClipPath());
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ScreenCallingTest, CharacterWithNoClipAtAllCannotCall) { EXPECT_FALSE(hud->UpdateCharacterId(2)); }

TEST_F(ScreenCallingTest, SecondCallOfTheSameDownloadedFilePlaysAgain) {
    recordingStore.SetString("ghost_call.mp4", ClipPath());
    ASSERT_TRUE(Call(1));
    // 2.0 + 0.5 s takes the call past the end of its clip, so it ends by itself and the second
    // call starts from the end card, without leaving the screen first.
    RunFor(kClipSeconds + 0.5);
    ASSERT_TRUE(CardShown());
    // The player still holds the prepared file: the new call must not wait for a preparation.
    ASSERT_TRUE(Call(1));
    RunFor(0.5);
    EXPECT_TRUE(Video()->m_VideoPlayer->isPlaying());
    EXPECT_FALSE(Video()->forceStop);
}

TEST_F(ScreenCallingTest, CallTimeShowsMinutesAndSeconds) {
    Video()->m_AutoPlay = false;  // the short clip's end must not end this call
    // The violet skin rings without the front camera behind it, which the hub's answer would
    // leave running for all 75 s.
    ASSERT_TRUE(Call(0, CallType::videoCall, 1));
    // The rows sit where the text changes shape: 9 to 10 fills the second digit, 59 to 60 carries
    // into the minutes, and 75 = 1 x 60 + 15 gives 01:15.
    const std::pair<int, const char*> expected[] = {{1, "00:01"},  {9, "00:09"},  {10, "00:10"},
                                                    {59, "00:59"}, {60, "01:00"}, {75, "01:15"}};
    // The first tick comes with the first frame after answering.
    Frame(1.0 / 60);
    EXPECT_EQ(Screen()->getTime(), 1);
    // Frames run just until the count reaches the row's second, so the label is read as soon as it
    // is due. The first row runs no frame, as the count already stands at 1.
    for (const auto& [seconds, text] : expected) {
        while (Screen()->getTime() < seconds) Frame(1.0 / 30);
        EXPECT_EQ(Label(), text) << seconds << " s";
    }
    // Without the clip's end ending it, the call outlived the clip behind the loading notice.
    EXPECT_FALSE(Screen()->isEndCall);
    EXPECT_TRUE(Video()->loading->activeSelf());
}

// One skin and call type with the opacity expected of the call time; 0 means placed but not
// visible. The name becomes the suffix of the test's name, so it must be unique and made of
// letters and digits.
struct TimerPlace {
    const char* name;
    int appId;
    CallType type;
    float alpha;
};

class TimerPlaceTest : public ScreenCallingTest, public ::testing::WithParamInterface<TimerPlace> {};

TEST_P(TimerPlaceTest, EachSkinPutsTheTimeAndTheCameraInItsPlaces) {
    ASSERT_TRUE(Call(0, GetParam().type, GetParam().appId));
    RunFor(1.2);
    // Despite its name, the overlay is there in video calls too: the current skin's one holds the
    // anchors that the time and the camera box are moved to.
    UIVoiceCall* overlay = SetUpVoiceCall::Instance()->currentUIVoiceCall.Get();
    EXPECT_LT(
        Distance(UI::RectTransform::Of(Screen()->timer->gameObject())->position(), overlay->timeAnchor->position()),
        0.5f);
    EXPECT_LT(Distance(UI::RectTransform::Of(Screen()->m_cameraPreview->gameObject())->position(),
                       overlay->webCamAnchor->position()),
              0.5f);
    EXPECT_FLOAT_EQ(Screen()->timer->color().a, GetParam().alpha);
}

// The sky skin shows the call time only in voice calls.
INSTANTIATE_TEST_SUITE_P(Skins, TimerPlaceTest,
                         ::testing::Values(TimerPlace{"GreenVideo", 0, CallType::videoCall, 1},
                                           TimerPlace{"VioletVideo", 1, CallType::videoCall, 1},
                                           TimerPlace{"SkyVideo", 2, CallType::videoCall, 0},
                                           TimerPlace{"SkyVoice", 2, CallType::voiceCall, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenCallingTest, ClipEndShowsTheCardResetsTheTimeAndHidesTheBar) {
    ASSERT_TRUE(Call(0));
    RunFor(1);
    EXPECT_EQ(BarAlpha(), 1);
    EXPECT_NE(Label(), "00:00");
    // 1 s and another 2 s make 3 s, a second more than the clip lasts, so the call ends with no
    // tap.
    RunFor(kClipSeconds);
    EXPECT_TRUE(Screen()->isEndCall);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Label(), "00:00");
    EXPECT_EQ(Screen()->getTime(), 0);
    EXPECT_EQ(BarAlpha(), 0);
    EXPECT_TRUE(Video()->loading->activeSelf());
    EXPECT_FALSE(Video()->m_VideoPlayer->clip());  // released
    // The time no longer runs while the card waits for the leave button.
    RunFor(2);
    EXPECT_EQ(Label(), "00:00");
    auto* card = Screen()->m_PopUpEndCall->GetComponent<PopupEndCall>();
    EXPECT_EQ(card->textName->text(), "Santa");
    EXPECT_TRUE(log->Contains("Reset imageLogo in PopupEndCall"));
    EXPECT_TRUE(log->Contains("Reset textName in PopupEndCall"));
}

TEST_F(ScreenCallingTest, HangingUpEndsTheCallAndStopsThePlayer) {
    ASSERT_TRUE(Call(0));
    RunFor(1);
    ASSERT_TRUE(driver.Tap(Bar()->btnEndCall->gameObject())) << driver.lastError();
    // 1.2 s into the call the two-second clip cannot have run out, so what follows is the work of
    // the hang-up button.
    RunFor(0.2);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Label(), "00:00");
    EXPECT_EQ(BarAlpha(), 0);
    EXPECT_TRUE(Video()->forceStop);
    EXPECT_FALSE(Video()->m_VideoPlayer->isPlaying());
    EXPECT_FALSE(Screen()->m_cameraPreview->cameraTexture()->isPlaying());
}

// Three presses, each taking one step: the first ends the call, the second closes the rating
// sheet, the third leaves the screen.
TEST_F(ScreenCallingTest, BackKeyHangsUpAndThenLeaves) {
    ASSERT_TRUE(Call(0));
    RunFor(1);
    driver.PressBack();
    RunFor(0.2);
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(Video()->forceStop);
    EXPECT_FALSE(Video()->m_VideoPlayer->isPlaying());
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    // The rating sheet that came with the end of the call goes first, the card stays.
    ASSERT_TRUE(driver.IsVisible(driver.Find("RateManager/container/starRow/Star5")));
    driver.PressBack();
    RunFor(0.5);
    EXPECT_FALSE(driver.IsVisible(driver.Find("RateManager/container/starRow/Star5")));
    EXPECT_TRUE(CardShown());
    driver.PressBack();
    RunFor(0.5);
    EXPECT_EQ(hud->GetNameCurrent(), "OtherCharacter");
}

// fromChat is put into the hub's OpenFromChatScene, and screen is the name the hub must report as
// current after leaving.
struct LeaveCase {
    const char* name;
    bool fromChat;
    const char* screen;
};

class LeaveTest : public ScreenCallingTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeaveButtonGoesToTheCharacterListTheCallCameFrom) {
    ASSERT_TRUE(Call(0));
    RunFor(kClipSeconds + 0.5);
    // Set after the call has ended, so the route has to be chosen when the user leaves, not when
    // the call starts.
    hud->OpenFromChatScene = GetParam().fromChat;
    // The first call of an install ends with the rating sheet over the card: the card waits
    // under it until the dimmed area around the sheet closes it.
    Engine::GameObject* hit = driver.HitAt(driver.VisibleRect(Screen()->m_btnEndCall->gameObject()).center());
    ASSERT_NE(hit, nullptr);
    // rfind with position 0 can match only at the start, so 0 means the path begins with
    // RateManager/ and the sheet, not the leave button, takes a tap at this spot.
    EXPECT_EQ(hit->Path().rfind("RateManager/", 0), 0u) << hit->Path();
    ASSERT_TRUE(driver.Tap(driver.Find("RateManager/btnBackdrop"))) << driver.lastError();
    RunFor(0.5);
    ASSERT_TRUE(driver.Tap(Screen()->m_btnEndCall->gameObject())) << driver.lastError();
    RunFor(0.5);
    EXPECT_EQ(hud->GetNameCurrent(), GetParam().screen);
    EXPECT_FALSE(Screen()->m_PopUpEndCall->activeSelf());
    EXPECT_FALSE(Screen()->isShowing);
    EXPECT_TRUE(log->Contains("End calll"));
}

INSTANTIATE_TEST_SUITE_P(Routes, LeaveTest,
                         ::testing::Values(LeaveCase{"FromHome", false, "OtherCharacter"},
                                           LeaveCase{"FromChat", true, "ChatCharacter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenCallingTest, VoiceCallShowsThePictureOverTheVideoAndStartsNoCamera) {
    ASSERT_TRUE(Call(0, CallType::voiceCall, 1));
    RunFor(1.5);
    auto* overlay = SetUpVoiceCall::Instance();
    // The overlay list is indexed by skin: app id 1 takes UIList[1], and the entry of skin 0 stays
    // inactive.
    ASSERT_EQ(overlay->currentUIVoiceCall.Get(), overlay->UIList[1].Get());
    Engine::GameObject* picture = overlay->currentUIVoiceCall->backgroundImg->gameObject();
    EXPECT_TRUE(driver.IsVisible(picture));
    EXPECT_FALSE(overlay->UIList[0]->gameObject()->activeSelf());
    // The overlay is drawn after the video, so the picture covers it.
    EXPECT_GT(overlay->gameObject()->GetSiblingIndex(), Video()->gameObject()->parent()->GetSiblingIndex());
    EXPECT_EQ(Screen()->m_cameraPreview->cameraTexture(), nullptr);
    EXPECT_TRUE(Video()->m_VideoPlayer->isPlaying());  // the clip's sound goes on
}

// A voice call: the character's picture hides the video, the name and the call time stay on
// top of it, and no camera box is left with nothing in it.
TEST_F(ScreenCallingTest, VoiceCallShowsNameAndTimeOverThePictureAndNoCameraBox) {
    // The rounds share one hub, so each must finish its call and close the screen before the next
    // one rings. A skin that left something behind would show up in the following round.
    for (int appId : {0, 1, 2}) {
        ASSERT_TRUE(Call(0, CallType::voiceCall, appId)) << appId;
        RunFor(1.5);
        UIVoiceCall* overlay = SetUpVoiceCall::Instance()->currentUIVoiceCall.Get();
        EXPECT_TRUE(driver.IsVisible(overlay->backgroundImg->gameObject())) << appId;
        EXPECT_TRUE(driver.IsVisible(overlay->nameText->gameObject())) << appId;
        EXPECT_EQ(overlay->nameText->text(), "Santa");
        EXPECT_TRUE(driver.IsVisible(Screen()->timer->gameObject())) << appId;
        // The sky skin, app id 2, gives the time alpha 0 in a video call, so here the call type
        // has to win over the skin's video look.
        EXPECT_GT(Screen()->timer->color().a, 0.99f) << appId;
        CameraPreview* preview = Screen()->m_cameraPreview.Get();
        EXPECT_FALSE(driver.IsVisible(preview->rawImage->gameObject())) << appId;
        EXPECT_FALSE(driver.IsVisible(preview->AvatarNull.Get())) << appId;
        // The frame is an Image on the preview's own object, apart from the picture and the
        // placeholder, so hiding those two does not hide it.
        EXPECT_FALSE(preview->GetComponent<UI::Image>()->enabled()) << appId << ": the frame is hidden too";
        Bar()->OnBtnEndCall();
        RunFor(0.5);
        Screen()->Close();
        RunFor(0.5);
    }
}

// The waits add up to 0.5 + 0.7 + 0.5 = 1.7 s, so the last checks still fall within the two-second
// clip.
TEST_F(ScreenCallingTest, CameraOffLeavesNoEmptyBoxAndCameraOnBringsThePictureBack) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    CameraPreview* preview = Screen()->m_cameraPreview.Get();
    ASSERT_TRUE(driver.IsVisible(preview->rawImage->gameObject()));
    ASSERT_TRUE(driver.Tap(Bar()->btnVideoCall->gameObject())) << driver.lastError();
    RunFor(0.7);
    EXPECT_FALSE(driver.IsVisible(preview->rawImage->gameObject()));
    EXPECT_FALSE(preview->GetComponent<UI::Image>()->enabled());
    ASSERT_TRUE(driver.Tap(Bar()->btnVideoCall->gameObject())) << driver.lastError();
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(preview->rawImage->gameObject()));
    EXPECT_TRUE(preview->GetComponent<UI::Image>()->enabled());
}

TEST_F(ScreenCallingTest, VideoCallStartsTheFrontCameraAtTheCallSize) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    CameraPreview* preview = Screen()->m_cameraPreview.Get();
    auto texture = preview->cameraTexture();
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->isPlaying());
    EXPECT_EQ(texture->deviceName(), preview->frontCamName);
    EXPECT_EQ(texture->requestedWidth(), 285);
    EXPECT_EQ(texture->requestedHeight(), 326);
    EXPECT_EQ(texture->requestedFPS(), 30);
    EXPECT_EQ(preview->rawImage->texture(), texture->texture());
    // The second arguments are fallbacks chosen unlike the expected values, so a property that was
    // not set cannot pass as right.
    EXPECT_EQ(preview->rawImage->GetMaterialFloat("_Rotation", -1), 0);
    EXPECT_EQ(preview->rawImage->GetMaterialFloat("_Scale", 0), 1);  // not mirrored
    EXPECT_FALSE(preview->AvatarNull->activeSelf());
    // The scene's constructor granted the camera, so no question may be left open.
    EXPECT_EQ(permissions.WaitingCount(), 0u);
}

TEST_F(ScreenCallingTest, CameraOffStopsThePictureHalfASecondLater) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    auto texture = Screen()->m_cameraPreview->cameraTexture();
    ASSERT_TRUE(driver.Tap(Bar()->btnVideoCall->gameObject())) << driver.lastError();
    // The delay is caught between two looks: still playing at 0.3 s, stopped at 0.3 + 0.4 = 0.7 s.
    RunFor(0.3);
    EXPECT_TRUE(texture->isPlaying());
    RunFor(0.4);
    EXPECT_FALSE(texture->isPlaying());
    EXPECT_EQ(Screen()->m_cameraPreview->rawImage->texture(), Screen()->m_cameraPreview->idlePicture);
    // Back on: a new picture on the front camera.
    ASSERT_TRUE(driver.Tap(Bar()->btnVideoCall->gameObject())) << driver.lastError();
    RunFor(0.3);
    ASSERT_NE(Screen()->m_cameraPreview->cameraTexture(), texture);
    EXPECT_TRUE(Screen()->m_cameraPreview->cameraTexture()->isPlaying());
}

TEST_F(ScreenCallingTest, FlipSwitchesBetweenTheCameras) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    CameraPreview* preview = Screen()->m_cameraPreview.Get();
    auto front = preview->cameraTexture();
    ASSERT_TRUE(driver.Tap(Bar()->btnCamSwipe->gameObject())) << driver.lastError();
    RunFor(0.3);
    EXPECT_FALSE(preview->camFrontOpen);
    EXPECT_FALSE(front->isPlaying());
    ASSERT_NE(preview->cameraTexture(), front);
    EXPECT_EQ(preview->cameraTexture()->deviceName(), preview->behindCamName);
    ASSERT_TRUE(driver.Tap(Bar()->btnCamSwipe->gameObject()));
    RunFor(0.3);
    EXPECT_TRUE(preview->camFrontOpen);
    EXPECT_EQ(preview->cameraTexture()->deviceName(), preview->frontCamName);
    EXPECT_TRUE(preview->cameraTexture()->isPlaying());
    EXPECT_EQ(preview->rawImage->texture(), preview->cameraTexture()->texture());
}

// The call asks for the camera itself (a video call, once): the running call's device search
// asks nothing, and finds the cameras once they may be used.
TEST_F(ScreenCallingTest, TheDeviceSearchAsksForNothingAndFindsTheCamerasOnceAllowed) {
    // Taken back because the scene's constructor grants it. The hub is built by then, so Init is
    // called by hand to run the search again under the changed permission.
    permissions.SetGranted(kCameraPermission, false);
    Screen()->Init();
    Frames(3);
    EXPECT_TRUE(permissions.Asked().empty());
    EXPECT_TRUE(Screen()->m_cameraPreview->frontCamName.empty());
    permissions.SetGranted(kCameraPermission, true);
    Screen()->Init();
    Frames(2);
    EXPECT_FALSE(Screen()->m_cameraPreview->frontCamName.empty());
    EXPECT_FALSE(Screen()->m_cameraPreview->behindCamName.empty());
}

class TwoClipsTest : public CallingTestScene {
protected:
    TwoClipsTest() : CallingTestScene(true, true) {}
    void SetUp() override { BuildCallingHub(); }
};

TEST_F(TwoClipsTest, EachCallPicksOneOfTheClipsAgain) {
    // A fixed seed gives the same picks on every run. For an even choice between two clips, 12
    // picks all alike would have a chance of 2 in 4096, so the limit leaves ample room.
    Engine::Random::InitState(3);
    std::set<std::string> played;
    for (int call = 0; call < 12 && played.size() < 2; ++call) {
        // No ringing is needed: the clip is chosen in UpdateCharacterId and is on the player when
        // it returns.
        ASSERT_TRUE(hud->UpdateCharacterId(0));
        played.insert(Screen()->m_videoManager->m_VideoPlayer->clip()->originalPath());
    }
    EXPECT_EQ(played, (std::set<std::string>{CallClipFolder() + "/videos/santa_1.mp4",
                                             CallClipFolder() + "/videos/santa_2.mp4"}));
}

// The scene still grants the camera permission here, so these tests cover a device without
// cameras, not a refused permission.
class NoCameraTest : public CallingTestScene {
protected:
    NoCameraTest() : CallingTestScene(false) {}
    void SetUp() override { BuildCallingHub(); }
    VideoManager* Video() const { return Screen()->m_videoManager.Get(); }
};

// Nothing to flip to: the flip button stays hidden and the other three stand in the
// three-button row, also after the camera went off and on again.
TEST_F(NoCameraTest, WithoutASecondCameraThereIsNoFlipButton) {
    for (int appId : {0, 1, 2}) {
        ASSERT_TRUE(Call(0, CallType::videoCall, appId));
        RunFor(0.5);
        UIButtonAnim* bar = Bar();
        EXPECT_FALSE(driver.IsVisible(bar->btnCamSwipe->gameObject())) << appId;
        EXPECT_LT(Distance(Where(bar->btnVideoCall), bar->listbtnPosCamOff[0]->position()), 0.5f) << appId;
        EXPECT_LT(Distance(Where(bar->btnEndCall), bar->listbtnPosCamOff[2]->position()), 0.5f) << appId;
        // The handler toggles in spite of its name: this call switches the camera off, the next
        // one switches it on again.
        bar->OnBtnCamOff();
        RunFor(0.7);
        bar->OnBtnCamOff();
        RunFor(0.8);
        EXPECT_FALSE(driver.IsVisible(bar->btnCamSwipe->gameObject())) << appId;
        // The camera is on again, yet the microphone keeps to the middle slot of the three-button
        // row, since the four-button row would leave a gap for the flip button.
        EXPECT_LT(Distance(Where(bar->btnMicro), bar->listbtnPosCamOff[1]->position()), 0.5f) << appId;
        bar->OnBtnEndCall();
        RunFor(0.5);
        Screen()->Close();
        RunFor(0.5);
    }
}

TEST_F(NoCameraTest, PlaceholderShowsInsteadOfThePicture) {
    ASSERT_TRUE(Call(0));
    RunFor(0.5);
    CameraPreview* preview = Screen()->m_cameraPreview.Get();
    EXPECT_TRUE(preview->AvatarNull->activeSelf());
    EXPECT_EQ(preview->cameraTexture(), nullptr);
    EXPECT_TRUE(Video()->m_VideoPlayer->isPlaying());
}

}  // namespace
