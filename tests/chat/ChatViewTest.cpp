// The scripted conversation on the manual clock: a chip's question, the typing dots at 0.5 s
// and the answer at 2 s; one exchange at a time; free text echoed and not kept; questions
// matched after trimming; the reset; and what the column shows when the chat opens again.

#include "chat/ChatTestScene.h"
#include "platform/tween/Tweens.h"

namespace ChatTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Sends chips and typed text through the real chat and compares two records: Bubbles, what the
// column shows, and Stored, what the conversation keeps. A scripted question goes into both and
// makes WaitingChat true until its answer arrives; free text appears in the column alone. The
// clock is moved in steps that stop just before and just after 0.5 s and 2 s, so the sum of the
// RunFor calls since the last send matters when a step is changed.
class ChatViewTest : public ChatTestScene {};

TEST_F(ChatViewTest, AChipAsksItsQuestionTheDotsComeAtHalfASecondAndTheAnswerAtTwo) {
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(ChipTexts(), ElementsAre("Hi!", "  What do elves eat? ", "Bye"));
    ASSERT_TRUE(TapChip("Hi!"));
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!"));
    EXPECT_THAT(ChipTexts(), ElementsAre("  What do elves eat? ", "Bye")) << "the asked chip goes at once";
    EXPECT_TRUE(Column()->WaitingChat());
    // The steps add up to 0.4, 0.6, 1.9 and 2.1 s after the tap, one on either side of each event.
    RunFor(0.4);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!"));
    RunFor(0.2);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "..."));
    RunFor(1.3);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "...")) << "1.9 s after the question";
    RunFor(0.2);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
    EXPECT_FALSE(Column()->WaitingChat());
    EXPECT_THAT(Stored(ScaryCharacter::Santa), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatViewTest, ASecondChipWithinTheTwoSecondsIsIgnoredAndWorksOnceTheAnswerIsIn) {
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapChip("Hi!"));
    RunFor(1);
    // True means that the tap reached the chip, not that the question was asked; the unchanged
    // bubbles and chips below show that it was ignored.
    ASSERT_TRUE(TapChip("Bye"));
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "..."));
    EXPECT_THAT(ChipTexts(), ElementsAre("  What do elves eat? ", "Bye"));
    RunFor(1.1);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!"));
    ASSERT_TRUE(TapChip("Bye"));
    RunFor(2.1);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", "<Ho ho ho!", ">Bye", "<Bye bye!"));
}

TEST_F(ChatViewTest, TypedTextThatIsAQuestionAfterTrimmingIsAskedAndOtherTextIsEchoedButNotKept) {
    OpenChat(ScaryCharacter::Santa);
    // The padding differs from the script's on both ends, so the match needs both sides trimmed.
    // The trimmed form is also what gets stored.
    ASSERT_TRUE(Say("   What do elves eat?"));
    EXPECT_THAT(ChipTexts(), ElementsAre("Hi!", "Bye")) << "the padded question counts as asked";
    RunFor(2.1);
    EXPECT_THAT(Stored(ScaryCharacter::Santa), ElementsAre(">What do elves eat?", std::string("<") + kLongAnswer));
    EXPECT_TRUE(Chat()->message->text().empty());

    ASSERT_TRUE(Say("hi!"));  // the script is case-sensitive: this is free text
    // Free text leaves the waiting state alone, so an echo on its way does not block the chips.
    EXPECT_FALSE(Column()->WaitingChat());
    RunFor(1.9);
    EXPECT_EQ(Bubbles().back(), ">hi!");
    RunFor(0.2);
    EXPECT_EQ(Bubbles().back(), "<hi!") << "the character echoes it";
    EXPECT_EQ(Stored(ScaryCharacter::Santa).size(), 2u) << "free text is not kept";
    EXPECT_THAT(ChipTexts(), ElementsAre("Hi!", "Bye"));
}

TEST_F(ChatViewTest, TextThatIsEmptyAfterTrimmingSendsNothing) {
    OpenChat(ScaryCharacter::Santa);
    for (const char* blank : {"", "   ", " \t "}) {
        Chat()->message->SetText(blank);
        ASSERT_TRUE(TapOn(Chat()->send->gameObject())) << driver.lastError();
        // Longer than the two seconds an answer takes, so a late echo of the blank text would be
        // seen.
        RunFor(2.5);
        EXPECT_THAT(Bubbles(), IsEmpty()) << "'" << blank << "'";
    }
}

TEST_F(ChatViewTest, FreeTextWhileAnAnswerIsPendingNeverStrandsTheChips) {
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapChip("Hi!"));
    RunFor(1);
    ASSERT_TRUE(Say("Bye"));  // a question, but one exchange runs at a time: echoed
    // 2.1 s after the chip but 1.1 s after the typed text: the scripted answer is in and the echo
    // is still to come.
    RunFor(1.1);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", ">Bye", "<Ho ho ho!"));
    EXPECT_FALSE(Column()->WaitingChat());
    RunFor(1);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!", ">Bye", "<Ho ho ho!", "<Bye"));
    ASSERT_TRUE(TapChip("Bye")) << "the chips still work";
    RunFor(2.1);
    // The typed "Bye" and its echo are missing here; the last pair comes from the chip, with the
    // script's answer.
    EXPECT_THAT(Stored(ScaryCharacter::Santa), ElementsAre(">Hi!", "<Ho ho ho!", ">Bye", "<Bye bye!"));
}

TEST_F(ChatViewTest, SendingEndsOnlyTheChatsOwnDelayedCalls) {
    OpenChat(ScaryCharacter::Santa);
    bool elsewhere = false;
    // Started before both sends and due after them, so it is pending while the chat ends its own
    // calls.
    Tween::DelayedCall(3, [&elsewhere] { elsewhere = true; });
    ASSERT_TRUE(Say("hello"));
    ASSERT_TRUE(TapChip("Hi!"));
    RunFor(3.1);
    EXPECT_TRUE(elsewhere) << "another screen's delayed call survives the chat's sends";
    EXPECT_THAT(Stored(ScaryCharacter::Santa), ElementsAre(">Hi!", "<Ho ho ho!"));
}

TEST_F(ChatViewTest, TheResetButtonComesAfterTheLastQuestionAndBringsEveryChipBack) {
    OpenChat(ScaryCharacter::Santa);
    for (const char* question : {"Hi!", "  What do elves eat? "}) {
        ASSERT_TRUE(TapChip(question));
        // Waits out the answer, since a chip tapped while one is pending would be ignored.
        RunFor(2.1);
    }
    EXPECT_FALSE(Chips()->buttonSpawn);
    ASSERT_TRUE(TapChip("Bye"));
    ASSERT_TRUE(Chips()->buttonSpawn) << "the reset button shows as the last chip goes";
    // Kept as a plain pointer because the same button is tapped twice, before and after the
    // answer.
    Engine::GameObject* reset = Chips()->buttonSpawn.Get();
    ASSERT_TRUE(TapOn(reset));
    // Two finished exchanges make four lines, and the pending "Bye" is the fifth. The answer adds
    // a sixth before the reset clears them.
    EXPECT_EQ(Stored(ScaryCharacter::Santa).size(), 5u) << "ignored while the answer is pending";
    RunFor(2.1);
    ASSERT_TRUE(TapOn(reset));
    EXPECT_EQ(AdsManager::forceAdsPosition, "reset_chat");
    EXPECT_THAT(Stored(ScaryCharacter::Santa), IsEmpty());
    EXPECT_THAT(Bubbles(), IsEmpty());
    EXPECT_THAT(ChipTexts(), ElementsAre("Hi!", "  What do elves eat? ", "Bye"));
    EXPECT_FALSE(Chips()->buttonSpawn);
}

TEST_F(ChatViewTest, SayingByeIsFollowedByAnInterstitialAfterASecondAndAHalf) {
    OpenChat(ScaryCharacter::Santa);
    ASSERT_TRUE(TapChip("Bye"));
    // 1.1 s after the tap the ad step has not come; 1.3 s after it has, which is still before the
    // two-second answer.
    RunFor(1.1);
    EXPECT_NE(AdsManager::forceAdsPosition, "bye click");
    RunFor(0.2);
    EXPECT_EQ(AdsManager::forceAdsPosition, "bye click");
}

TEST_F(ChatViewTest, ACharacterWithoutAScriptHasNoChipsAndNoResetButEchoes) {
    OpenChat(ScaryCharacter::Vampire);
    EXPECT_THAT(ChipTexts(), IsEmpty());
    // Having no chips left is not enough for the reset button: here there were none to begin with.
    EXPECT_FALSE(Chips()->buttonSpawn);
    ASSERT_TRUE(Say("Hello?"));
    RunFor(2.1);
    EXPECT_THAT(Bubbles(), ElementsAre(">Hello?", "<Hello?"));
}

}  // namespace
}  // namespace ChatTest
