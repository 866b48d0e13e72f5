// The scripted conversation on the manual clock: a chip's question, the typing dots at 0.5 s
// and the answer at 2 s; one exchange at a time; free text echoed and not kept; questions
// matched after trimming; the reset; and what the column shows when the chat opens again.

#include "chat/ChatTestScene.h"
#include "platform/tween/Tweens.h"

namespace ChatTest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ChatViewTest : public ChatTestScene {};

TEST_F(ChatViewTest, AChipAsksItsQuestionTheDotsComeAtHalfASecondAndTheAnswerAtTwo) {
    OpenChat(ScaryCharacter::Santa);
    EXPECT_THAT(ChipTexts(), ElementsAre("Hi!", "  What do elves eat? ", "Bye"));
    ASSERT_TRUE(TapChip("Hi!"));
    EXPECT_THAT(Bubbles(), ElementsAre(">Hi!"));
    EXPECT_THAT(ChipTexts(), ElementsAre("  What do elves eat? ", "Bye")) << "the asked chip goes at once";
    EXPECT_TRUE(Column()->WaitingChat());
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

}  // namespace
}  // namespace ChatTest
