// The ringing screen on the manual clock: the ring, the vibration rhythm, the auto-decline,
// the decline timeline, answering with and without the camera permission, the skins chosen
// by the starters, the front camera and the way back by game mode.

#include "ParamName.h"
#include "calls/calling/CameraPreview.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/VideoManager.h"
#include "calls/incoming/FacebookUI.h"
#include "calls/incoming/IncomingCallScene.h"
#include "calls/incoming/TelegramUI.h"
#include "calls/request/RequestUI.h"
#include "platform/gui/RawImage.h"
#include "ui/HomeUI.h"

namespace {

using Call = Engine::System::FakeVibrator::Call;
constexpr Call kRingVibration{false, 1000, Engine::System::IVibrator::kDefaultAmplitude};
constexpr Call kWeakVibration{false, 1000, 1};
constexpr Call kCancel{true, 0, Engine::System::IVibrator::kDefaultAmplitude};

class CallUITest : public IncomingCallScene {};

TEST_F(CallUITest, TheRingStartsOneSecondAndSevenTenthsAfterTheCallOpens) {
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1.65);
    EXPECT_FALSE(CallPlayerPlays(ring));
    RunFor(0.1);
    EXPECT_TRUE(CallPlayerPlays(ring));
    EXPECT_TRUE(soundManager->audio->loop());
}

TEST_F(CallUITest, ACallAnsweredBeforeTheRingStartsNeverRings) {
    Ring(2, 1);
    TapOn("HUD/Call/Telegram/btnAccept");
    ASSERT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    RunFor(2);
    EXPECT_FALSE(CallPlayerPlays(ring));
}

TEST_F(CallUITest, ACallDeclinedBeforeTheRingStartsNeverRings) {
    Ring(2, 0.5);
    TapOn("HUD/Call/Telegram/btnDeline");
    ASSERT_TRUE(ShowsDecline());
    RunFor(1.4);  // the ring would have started at 1.7 s after opening
    EXPECT_FALSE(CallPlayerPlays(ring));
    EXPECT_TRUE(CallPlayerPlays(longEndCall));
}

// Left another way before the ring began: the message button opens the chat, the back key
// goes home. The ring must not start on the screen the user went to.
TEST_F(CallUITest, ACallLeftBeforeTheRingStartsNeverRingsOnTheNextScreen) {
    Ring(0, 0.5);
    TapOn("HUD/Call/WhatApps/bnMess");
    ASSERT_EQ(hud->current.Get(), hud->Chat.Get());
    RunFor(2);  // past 1.7 s after opening
    EXPECT_FALSE(CallPlayerPlays(ring));

    Ring(1, 0.5);
    driver.PressBack();
    RunFor(2);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_FALSE(CallPlayerPlays(ring));
}

TEST_F(CallUITest, ThePhoneVibratesAfterHalfASecondAndThenEveryTwoSeconds) {
    call->SetUpUI(0);
    hud->OpenCall();
    const std::pair<double, int> checks[] = {{0.45, 0}, {0.1, 1}, {1.9, 1}, {0.1, 2}, {1.9, 2}, {0.1, 3}};
    double at = 0;
    for (auto [step, count] : checks) {
        RunFor(step);
        at += step;
        EXPECT_EQ(vibrator.VibrationCount(), count) << "at " << at << " s";
    }
    for (const Call& made : vibrator.calls) EXPECT_EQ(made, kRingVibration);
}

TEST_F(CallUITest, AnUnansweredCallDeclinesItselfAfterThirtySecondsAndLeavesAtThirtySevenAndAHalf) {
    hud->currentAppId = 2;  // a skin without the camera keeps this long run quick
    call->SetUpUI(2);
    hud->OpenCall();
    RunFor(29.9);
    EXPECT_FALSE(ShowsDecline());
    int vibrations = vibrator.VibrationCount();
    EXPECT_EQ(vibrations, 15);  // 0.5 s, then every 2 s up to 28.5 s
    RunFor(0.2);
    EXPECT_TRUE(ShowsDecline());
    EXPECT_EQ(LastVibratorCall(), kCancel);
    // The end-of-call sound is replaced at once by the decline's long one.
    EXPECT_TRUE(CallPlayerPlays(longEndCall));
    RunFor(7.2);  // 37.3 s
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(vibrator.VibrationCount(), vibrations + 1);  // only the weak one of the break
    RunFor(0.3);
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
}

TEST_F(CallUITest, DecliningRunsItsTimelineAndGoesHomeAfterSevenAndAHalfSeconds) {
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(2);
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
    // t = 0: the declined view with the caller, the long end sound, no more ringing.
    EXPECT_TRUE(ShowsDecline());
    EXPECT_EQ(call->screenDecline->textName->text(), "Santa");
    EXPECT_TRUE(CallPlayerPlays(longEndCall));
    EXPECT_EQ(LastVibratorCall(), kCancel);
    EXPECT_FALSE(ShowsBreak());
    int vibrations = vibrator.VibrationCount();
    RunFor(1.4);
    EXPECT_TRUE(CallPlayerPlays(longEndCall));
    RunFor(0.1);  // 1.5 s
    EXPECT_FALSE(soundManager->audio->isPlaying());
    RunFor(0.9);
    EXPECT_FALSE(ShowsBreak());
    EXPECT_TRUE(rate->shown.empty());
    EXPECT_FALSE(ClickOneShotPlaying());
    RunFor(0.1);  // 2.5 s: the screen breaks
    EXPECT_TRUE(ShowsBreak());
    EXPECT_TRUE(ClickOneShotPlaying());  // the break sound on the main player
    EXPECT_EQ(rate->shown, std::vector<bool>{true});
    EXPECT_EQ(LastVibratorCall(), kWeakVibration);
    EXPECT_EQ(vibrator.VibrationCount(), vibrations + 1);
    RunFor(4.9);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    RunFor(0.1);  // 7.5 s
    EXPECT_EQ(hud->current.Get(), hud->Home.Get());
    EXPECT_TRUE(log->Contains("exit call NormalMode"));
    EXPECT_TRUE(log->Contains("End call"));
    RunFor(0.5);
    EXPECT_FALSE(hud->Call->isShowing);
}

// The back key on the declined view goes home at once; the rest of the decline must not
// follow the user and pull them back from the screen they went to next.
TEST_F(CallUITest, ADeclineLeftByTheBackKeyDoesNotPullTheUserBackLater) {
    Ring(2, 1);
    TapOn("HUD/Call/Telegram/btnDeline");
    ASSERT_TRUE(ShowsDecline());
    RunFor(0.5);
    driver.PressBack();
    RunFor(0.5);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());
    hud->OpenRequestScene();
    RunFor(8);  // past the decline's exit, 7.5 s after it began
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_FALSE(log->Contains("exit call NormalMode"));
}

// Everything the ringing screen started (ring vibration, auto-decline, camera, a decline's
// steps, a drag of the answer icon) is held by its showing, and its close withdraws it all.
TEST_F(CallUITest, ClosingTheRingingScreenWithdrawsEverythingItStarted) {
    Ring(0, 1);
    ASSERT_TRUE(call->webcamPreview->IsPlaying());
    EXPECT_GE(call->Showing().Count(), 4u);  // vibration, vibrator, auto-decline, camera
    TapOn("HUD/Call/WhatApps/btnDeline");
    RunFor(3);  // broken screen shown, the exit pending
    ASSERT_TRUE(ShowsBreak());
    int vibrations = vibrator.VibrationCount();

    call->Close();
    EXPECT_TRUE(call->Showing().Empty());
    EXPECT_FALSE(call->webcamPreview->IsPlaying());
    RunFor(40);
    EXPECT_EQ(vibrator.VibrationCount(), vibrations);
    EXPECT_FALSE(log->Contains("exit call"));
}

TEST_F(CallUITest, ADoubleTapOnDeclineDeclinesOnce) {
    Ring(2, 1);
    // The second tap lands where the first did, on whatever shows there by then (the declined
    // view covers the button at once).
    Engine::Vector2 at = driver.VisibleRect(driver.FindByPath("HUD/Call/Telegram/btnDeline")).center();
    TapOn("HUD/Call/Telegram/btnDeline");
    driver.TapAt(at);
    RunFor(3);
    EXPECT_EQ(rate->shown.size(), 1u);
}

TEST_F(CallUITest, AVoiceCallStartsNoCamera) {
    hud->callType = CallType::voiceCall;
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1);
    EXPECT_EQ(call->webcamPreview->cameraTexture(), nullptr);
    EXPECT_FALSE(call->webcamPreview->AvatarNull->activeInHierarchy());
    auto* skin = Skin("WhatApps")->GetComponent<WhatAppsUI>();
    EXPECT_TRUE(skin->voiceImg->activeInHierarchy());
    EXPECT_FALSE(skin->videoImg->activeInHierarchy());
    EXPECT_TRUE(skin->background->gameObject()->activeInHierarchy());
}

TEST_F(CallUITest, AVideoCallOnTheFirstSkinShowsTheFrontCameraMirrored) {
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1);
    WebcamPreview* preview = call->webcamPreview.Get();
    ASSERT_NE(preview->cameraTexture(), nullptr);
    EXPECT_TRUE(preview->cameraTexture()->isPlaying());
    EXPECT_FALSE(preview->frontCamName.empty());
    EXPECT_EQ(preview->cameraTexture()->requestedWidth(), 1080);
    EXPECT_EQ(preview->cameraTexture()->requestedHeight(), 1920);
    EXPECT_EQ(preview->cameraTexture()->requestedFPS(), 30);
    EXPECT_EQ(preview->rawImage->texture(), preview->cameraTexture()->texture());
    EXPECT_FLOAT_EQ(preview->rawImage->GetMaterialFloat("_Scale"), -1);
    EXPECT_FLOAT_EQ(preview->rawImage->GetMaterialFloat("_Rotation", 99), 0);
    EXPECT_FALSE(preview->AvatarNull->activeInHierarchy());
    // Declining stops the camera.
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
    EXPECT_FALSE(preview->cameraTexture()->isPlaying());
}

// The request form prepares the skins before its countdown, and the chat may prepare another
// skin after an earlier set-up of the first: the camera shows only while the first skin rings.
TEST_F(CallUITest, TheFrontCameraRunsOnlyWhileTheFirstSkinRings) {
    call->SetUpUI(0);
    RunFor(5);  // the countdown of a call that rings later
    auto cameraOn = [&] {
        auto texture = call->webcamPreview->cameraTexture();
        return texture && texture->isPlaying();
    };
    EXPECT_FALSE(cameraOn());
    hud->OpenCall();
    RunFor(1);
    EXPECT_TRUE(cameraOn());
    EXPECT_EQ(call->webcamPreview->rawImage->texture(), call->webcamPreview->cameraTexture()->texture());
    TapOn("HUD/Call/WhatApps/btnDeline");
    RunFor(8);
    ASSERT_EQ(hud->current.Get(), hud->Home.Get());

    call->SetUpUI(0);
    hud->currentAppId = 1;
    call->SetUpUI(1);
    hud->OpenCall();
    RunFor(1);
    EXPECT_FALSE(cameraOn());
}

// The camera picture of an earlier video call must not stay frozen behind the next call's
// skin, which lets the picture under it show through.
TEST_F(CallUITest, AVoiceCallAfterAVideoCallShowsNoFrozenCameraPicture) {
    Ring(0, 1);
    UI::RawImage* picture = call->webcamPreview->rawImage.Get();
    ASSERT_EQ(picture->texture(), call->webcamPreview->cameraTexture()->texture());
    ASSERT_GT(picture->color().a, 0);
    TapOn("HUD/Call/WhatApps/bnMess");  // leaves the call for the chat
    RunFor(1);
    ASSERT_FALSE(call->webcamPreview->cameraTexture()->isPlaying());

    hud->callType = CallType::voiceCall;
    Ring(0, 1);
    EXPECT_TRUE(picture->texture() == nullptr || picture->color().a == 0);
}

TEST_F(CallUITest, ACallStartedFromTheChatRingsInTheSecondSkin) {
    call->SetUpUI(0);  // the request form chose the first skin earlier
    hud->currentAppId = 1;
    call->SetUpUI(1);
    hud->OpenCall();
    RunFor(0.5);
    EXPECT_TRUE(driver.IsVisible(driver.FindByPath("HUD/Call/Facebook/btnAccept")));
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/Telegram/btnAccept")));
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/Call/Facebook/btnAccept")));
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

TEST_F(CallUITest, TheHomeScreensCallNowRingsInTheHubsSkin) {
    hud->currentAppId = 2;
    hud->characterCallID = 2;  // picked for an earlier call; "call now" is Santa's
    dynamic_cast<HomeUI*>(hud->Home.Get())->OpenCallScene(0);
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_TRUE(driver.IsVisible(driver.FindByPath("HUD/Call/Telegram/btnAccept")));
    EXPECT_FALSE(driver.IsVisible(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
    EXPECT_EQ(call->textName->text(), "Santa");
    EXPECT_EQ(Skin("Telegram")->GetComponent<TelegramUI>()->name->text(), "Santa");
    EXPECT_EQ(hud->characterCallID, 0);  // the running call plays Santa's clip
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/Call/Telegram/btnAccept")));
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

// A call prepared for another character (a voice call in the violet skin) and abandoned
// before it rang: "Call Santa Now" still rings as Santa, as a video call, with his clip.
TEST_F(CallUITest, CallSantaNowAfterAnAbandonedCallRingsAsSantaWithHisClip) {
    hud->callType = CallType::voiceCall;
    hud->UpdateCharacterId(2);
    hud->currentAppId = 2;
    call->SetUpUI(2);  // the request form prepared the Vampire; its countdown was left
    dynamic_cast<HomeUI*>(hud->Home.Get())->OpenCallScene(0);
    RunFor(0.5);
    ASSERT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(hud->characterCallID, 0);
    EXPECT_EQ(hud->callType, CallType::videoCall);
    EXPECT_EQ(call->textName->text(), "Santa");
    EXPECT_EQ(Skin("Telegram")->GetComponent<TelegramUI>()->name->text(), "Santa");
    EXPECT_TRUE(Skin("Telegram")->GetComponent<TelegramUI>()->videoCall->activeInHierarchy());
    auto* calling = dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get());
    auto clip = calling->m_videoManager->m_VideoPlayer->clip();
    ASSERT_TRUE(clip);
    EXPECT_NE(clip->originalPath().find("santa"), std::string::npos) << clip->originalPath();
    TapOn("HUD/Call/Telegram/btnDeline");
    EXPECT_EQ(call->screenDecline->textName->text(), "Santa");
}

TEST_F(CallUITest, ADoubleTapOnCallSantaNowOpensOneCall) {
    hud->OpenHome();
    ASSERT_TRUE(driver.Tap(driver.FindByPath("BottomNav/Santa")));
    RunFor(0.5);
    Engine::GameObject* tile = driver.Find("OpenCallScene");
    ASSERT_TRUE(driver.Tap(tile));
    driver.Tap(tile);  // the home screen is still there while the call fades in
    RunFor(1);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(log->Count("OpenCall"), 1);
}

TEST_F(CallUITest, TheSantaTabSchedulesACallFromSanta) {
    hud->UpdateCharacterId(2);  // picked for an earlier call
    hud->OpenHome();
    ASSERT_TRUE(driver.Tap(driver.FindByPath("BottomNav/Santa")));
    RunFor(0.5);
    ASSERT_TRUE(driver.Tap(driver.Find("SantaPanel/OpenRequestScene"))) << driver.lastError();
    RunFor(0.5);
    ASSERT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_EQ(hud->characterCallID, 0);
    EXPECT_EQ(hud->callType, CallType::videoCall);
    EXPECT_EQ(dynamic_cast<RequestUI*>(hud->Request.Get())->textName->text(), "Santa");
}

TEST_F(CallUITest, AStarterThatOnlyChoseTheCharacterKeepsIt) {
    hud->characterCallID = 2;
    hud->currentAppId = 1;
    hud->OpenCall();
    RunFor(0.5);
    EXPECT_EQ(hud->characterCallID, 2);
    EXPECT_EQ(Skin("Facebook")->GetComponent<FacebookUI>()->nameText->GetComponent<UI::Text>()->text(), "Vampire");
    EXPECT_TRUE(driver.IsVisible(driver.FindByPath("HUD/Call/Facebook/btnAccept")));
}

TEST_F(CallUITest, AnsweringWaitsForTheCameraPermission) {
    permissions.SetGranted(kCameraPermission, false);
    Ring(2, 1);
    TapOn("HUD/Call/Telegram/btnAccept");
    TapOn("HUD/Call/Telegram/btnAccept");
    EXPECT_EQ(permissions.Asked(), std::vector<std::string>{kCameraPermission});
    RunFor(3);
    // Still ringing while the question is open.
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(LastVibratorCall(), kRingVibration);
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Granted));
    Frames(2);
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    EXPECT_EQ(LastVibratorCall(), kCancel);
    int vibrations = vibrator.VibrationCount();
    RunFor(30);
    EXPECT_EQ(vibrator.VibrationCount(), vibrations);
    EXPECT_FALSE(ShowsDecline());
}

// A refused camera does not keep the call ringing: the call is answered, with the placeholder
// where the user's own picture would be.
TEST_F(CallUITest, ARefusedCameraAnswersTheVideoCallWithThePlaceholder) {
    permissions.SetGranted(kCameraPermission, false);
    Ring(2, 1);
    TapOn("HUD/Call/Telegram/btnAccept");
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Denied));
    Frames(2);
    ASSERT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
    EXPECT_EQ(LastVibratorCall(), kCancel);
    RunFor(1);
    auto* calling = dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get());
    CameraPreview* preview = calling->m_cameraPreview.Get();
    EXPECT_TRUE(driver.IsVisible(preview->AvatarNull.Get()));
    EXPECT_EQ(preview->cameraTexture(), nullptr) << "the camera never runs without the permission";
    RunFor(30);
    EXPECT_FALSE(ShowsDecline());
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

TEST_F(CallUITest, AVoiceCallIsAnsweredWithoutAskingForTheCamera) {
    permissions.SetGranted(kCameraPermission, false);
    hud->callType = CallType::voiceCall;
    Ring(2, 1);
    TapOn("HUD/Call/Telegram/btnAccept");
    Frames(2);
    EXPECT_TRUE(permissions.Asked().empty());
    EXPECT_EQ(hud->current.Get(), hud->ScreenCalling.Get());
}

TEST_F(CallUITest, TheFrontCameraNeverRunsBeforeThePermissionIsGiven) {
    permissions.SetGranted(kCameraPermission, false);
    Ring(0, 1);
    EXPECT_EQ(call->webcamPreview->cameraTexture(), nullptr);
    EXPECT_TRUE(driver.IsVisible(call->webcamPreview->AvatarNull.Get())) << "the placeholder stands in";
}

TEST_F(CallUITest, TheFrontCameraStopsWhenTheCallDeclinesItself) {
    Ring(0, 1);
    ASSERT_TRUE(call->webcamPreview->IsPlaying());
    RunFor(29.2);
    ASSERT_TRUE(ShowsDecline());
    EXPECT_FALSE(call->webcamPreview->IsPlaying());
}

TEST_F(CallUITest, TheMessageButtonOfTheFirstSkinNeedsAChatScript) {
    hud->characterCallID = 2;  // the Vampire has no chat
    call->SetUpUI(0);
    auto* skin = Skin("WhatApps")->GetComponent<WhatAppsUI>();
    EXPECT_FALSE(skin->bnMess->interactable);
    EXPECT_EQ(skin->textName->text(), "Vampire");
}

TEST_F(CallUITest, TheMessageButtonOpensTheChatAndTheCallStopsRinging) {
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1);
    auto* skin = Skin("WhatApps")->GetComponent<WhatAppsUI>();
    ASSERT_TRUE(skin->bnMess->interactable);
    ASSERT_TRUE(driver.Tap(skin->bnMess->gameObject()));
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
    EXPECT_EQ(hud->ModeGame, ModeOfGame::ChatMode);
    RunFor(0.5);
    int vibrations = vibrator.VibrationCount();
    RunFor(40);
    EXPECT_EQ(vibrator.VibrationCount(), vibrations);
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
}

struct ExitCase {
    const char* what;
    ModeOfGame mode;
    Engine::Ref<UIBase> HUD::*screen;
};

class CallExitTest : public IncomingCallScene, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CallExitTest, ADeclinedCallReturnsToTheScreenOfTheGameMode) {
    hud->ModeGame = GetParam().mode;
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1);
    ASSERT_TRUE(driver.Tap(driver.FindByPath("HUD/Call/WhatApps/btnDeline")));
    RunFor(7.6);
    EXPECT_EQ(hud->current.Get(), (hud->*GetParam().screen).Get());
}

INSTANTIATE_TEST_SUITE_P(Modes, CallExitTest,
                         ::testing::Values(ExitCase{"normal mode goes home", ModeOfGame::NormalMode, &HUD::Home},
                                           ExitCase{"chat mode goes to the chat picker", ModeOfGame::ChatMode,
                                                    &HUD::ChatCharacter},
                                           ExitCase{"other character mode goes to the call picker",
                                                    ModeOfGame::OtherCharacterCallMode, &HUD::OtherCharacter}),
                         NameFromWhat());

class CallWithoutCameraTest : public IncomingCallScene {
protected:
    CallWithoutCameraTest() : IncomingCallScene(false) {}
};

TEST_F(CallWithoutCameraTest, TheStandInShowsWhereTheCameraWouldBe) {
    call->SetUpUI(0);
    hud->OpenCall();
    RunFor(1);
    EXPECT_EQ(call->webcamPreview->cameraTexture(), nullptr);
    EXPECT_TRUE(driver.IsVisible(call->webcamPreview->AvatarNull.Get()));
}

}  // namespace
