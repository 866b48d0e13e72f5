// What the chat shows each time it opens, whichever way it was left: the back step, a call,
// the request form, another character; and the header's ways out.

#include "calls/incoming/CallUI.h"
#include "calls/incoming/CallWaitingUI.h"
#include "calls/request/RequestUI.h"
#include "chat/ChatTestScene.h"
#include "ui/DownloadWaiting.h"

namespace ChatTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Leaves the chat in different ways and opens it again, to check that the column is rebuilt from
// the stored conversation without losing or repeating a line. Closing empties the column, while
// Conversations, kept per character, lives on. AskHi leaves one finished exchange behind and Back
// waits until the closing is over, so a test can chain them with OpenChat. The other tests follow
// the header's buttons and check the screen, the character, the skin and the mode they hand to the
// hub.
class ChatVisitsTest : public ChatTestScene {
protected:
    void AskHi() {
        ASSERT_TRUE(TapChip("Hi!"));
        // Just past the two seconds of an answer, so both lines are stored and no exchange is
        // pending when the helper returns.
        RunFor(2.1);
    }
    void Back() {
        ASSERT_TRUE(TapOn(Chat()->back->gameObject())) << driver.lastError();
        RunFor(0.5);
    }
};

TEST_F(ChatVisitsTest, BackToTheListAndInAgainShowsTheConversationOnceWithTheRemainingChips) {
    OpenChat(ScaryCharacter::Santa);
    AskHi();
    Back();
    EXPECT_EQ(hud->current.Get(), hud->ChatCharacter.Get());
    EXPECT_EQ(AdsManager::forceAdsPosition, "chat_back");
    EXPECT_THAT(Bubbles(), IsEmpty()) << "the column empties when the chat closes";
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
    EXPECT_THAT(ChipTexts(), ElementsAre("  What do elves eat? ", "Bye"));
    Back();
    // A third visit, because a rebuild that also stored what it shows would double the lines with
    // every opening.
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatVisitsTest, AnotherCharacterShowsOnlyItsOwnConversation) {
    OpenChat(ScaryCharacter::Santa);
    AskHi();
    Back();
    OpenChat(ScaryCharacter::Ghost);
    EXPECT_THAT(Bubbles(), IsEmpty());
    EXPECT_THAT(ChipTexts(), ElementsAre("Are you \"real\"?", "Bye"));
    ASSERT_TRUE(TapChip("Are you \"real\"?"));
    RunFor(2.1);
    Back();
    // Santa's lines must come back unchanged although the Ghost's exchange was stored in between.
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatVisitsTest, LeavingWhileTheAnswerIsPendingKeepsItForTheNextVisitOnce) {
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapChip("Hi!"));
    // Past the half second, so the chat is left while the typing dots are showing.
    RunFor(0.6);
    Back();
    // The answer had less than a second left after Back, and it has to reach the store although
    // the chat is closed.
    RunFor(3);
    EXPECT_THAT(Stored(ScaryCharacter::Santa), ElementsAre(">Hi!", "<Ho ho ho!"));
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
    // If the waiting state had survived the visit, the chips would show but ignore their taps.
    EXPECT_FALSE(Column()->WaitingChat());
    EXPECT_THAT(ChipTexts(), ElementsAre("  What do elves eat? ", "Bye"));
}

TEST_F(ChatVisitsTest, TheVoiceButtonRingsInTheSecondSkinAndTheChatIsWholeAfterTheCall) {
    OpenChat(ScaryCharacter::Santa);
    AskHi();
    ASSERT_TRUE(TapOn(Chat()->btnCall->gameObject())) << driver.lastError();
    RunFor(2);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    // Index 1 is the second skin; the alphas of listUI below confirm that the call screen really
    // shows it.
    EXPECT_EQ(hud->currentAppId, 1);
    EXPECT_EQ(hud->callType, CallType::voiceCall);
    EXPECT_EQ(AdsManager::forceAdsPosition, "call_santa");
    auto* call = dynamic_cast<CallUI*>(hud->Call.Get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->listUI[1]->canvasGroup->alpha(), 1.f) << "the second skin shows";
    EXPECT_EQ(call->listUI[0]->canvasGroup->alpha(), 0.f);
    // Leaving by a call must empty the column just as the back step does, or the next visit would
    // add to old bubbles.
    EXPECT_THAT(Bubbles(), IsEmpty());
    // The call ends; the child comes back to the same chat through the list.
    hud->OpenChatCharacterScene();
    RunFor(0.5);
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatVisitsTest, TheVideoButtonAsksForTheCameraFirstAndRingsOnceAllowed) {
    // Taken away before the chat opens, so that the tap on the video button leaves a question
    // waiting.
    permissions.SetGranted(kCameraPermission, false);
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapOn(Chat()->btnVideo->gameObject()));
    ASSERT_EQ(permissions.WaitingCount(), 1u);
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Denied));
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get()) << "a refusal leaves the chat as it was";
    ASSERT_TRUE(TapOn(Chat()->btnVideo->gameObject()));
    // A refusal is not remembered as final: the second tap asks again, and this answer finds a
    // question to settle.
    ASSERT_TRUE(permissions.Answer(Engine::System::PermissionAnswer::Granted));
    RunFor(0.5);
    EXPECT_EQ(hud->current.Get(), hud->Call.Get());
    EXPECT_EQ(hud->callType, CallType::videoCall);
    EXPECT_EQ(hud->currentAppId, 1);
}

TEST_F(ChatVisitsTest, ACallButtonTappedTwiceStartsOneCall) {
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapOn(Chat()->btnCall->gameObject()));
    // The results of these two taps are ignored on purpose, since the call may already cover the
    // buttons. What counts is that each log line appears once.
    TapOn(Chat()->btnCall->gameObject());
    TapOn(Chat()->btnVideo->gameObject());
    RunFor(0.5);
    EXPECT_EQ(log->Count("Open call scene"), 1);
    EXPECT_EQ(log->Count("OpenCall"), 1);
}

TEST_F(ChatVisitsTest, ACharacterWithoutAClipShowsTheDownloadNoticeAndStaysInTheChat) {
    OpenChat(ScaryCharacter::Vampire);
    ASSERT_TRUE(TapOn(Chat()->btnCall->gameObject()));
    RunFor(0.2);
    EXPECT_TRUE(hud->DownloadingWaiting->gameObject()->activeSelf());
    // The notice lies over the chat and does not replace it, so the current screen stays the same.
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
}

TEST_F(ChatVisitsTest, TheRingingScreensMessageButtonOpensTheCallersChat) {
    OpenChat(ScaryCharacter::Santa);
    AskHi();
    Back();
    hud->OpenHome();
    RunFor(0.5);
    // Character and skin are set before the call opens. Skin 0 matters here because the message
    // button tapped below belongs to it.
    ASSERT_TRUE(hud->UpdateCharacterId(0));
    if (auto* call = FeatureOf<ICallScreen>(hud->Call)) call->SetUpUI(0);
    hud->OpenCall();
    RunFor(0.5);
    ASSERT_TRUE(Tap("HUD/Call/WhatApps/bnMess")) << driver.lastError();
    RunFor(0.6);
    EXPECT_EQ(hud->current.Get(), hud->Chat.Get());
    EXPECT_EQ(Chat()->scaryCharacter, ScaryCharacter::Santa);
    // This origin decides where Back leads, as the next test shows.
    EXPECT_EQ(Chat()->chatOpenFrom, ChatOpenFrom::Call);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatVisitsTest, BackFromAChatOpenedByTheRingingScreenGoesToTheCallList) {
    // The same chat opened from the list goes back to ChatCharacter; only the second argument
    // differs.
    OpenChat(ScaryCharacter::Santa, ChatOpenFrom::Call);
    Back();
    EXPECT_EQ(hud->current.Get(), hud->OtherCharacter.Get());
    EXPECT_EQ(hud->ModeGame, ModeOfGame::OtherCharacterCallMode);
}

TEST_F(ChatVisitsTest, TheLaterButtonOpensTheRequestFormForTheCharacterAndTheChatIsWholeAfter) {
    OpenChat(ScaryCharacter::Santa);
    AskHi();
    ASSERT_TRUE(Tap("HUD/Chat/Header/OpenRequestScene"));
    RunFor(0.6);
    EXPECT_EQ(hud->current.Get(), hud->Request.Get());
    EXPECT_EQ(hud->characterCallID, 0);
    // Returns through the chat list instead of the form's own way back, so this visit too starts
    // with a fresh opening.
    hud->OpenChatCharacterScene();
    RunFor(0.5);
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
}

// Later from any chat prepares the call of the character chatted with (not Santa's, as the
// Santa tab's own "Schedule a Call" does), and the call's end still leads back to the chats.
TEST_F(ChatVisitsTest, TheLaterButtonPreparesTheCallOfTheCharacterChattedWith) {
    OpenChat(ScaryCharacter::Ghost);
    ASSERT_TRUE(Tap("HUD/Chat/Header/OpenRequestScene"));
    RunFor(0.6);
    ASSERT_EQ(hud->current.Get(), hud->Request.Get());
    // The Ghost is 1 and Santa 0, so a form still prepared for Santa would fail here and on the
    // name below.
    EXPECT_EQ(hud->characterCallID, 1);
    auto* form = dynamic_cast<RequestUI*>(hud->Request.Get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->textName->text(), "Ghost");
    EXPECT_EQ(hud->ModeGame, ModeOfGame::ChatMode);
}

}  // namespace
}  // namespace ChatTest
