// The typewriter and the cycling label on the manual clock, the character counts of the text
// helpers, and the bubble sizes that follow from them.

#include "chat/ChatTestScene.h"
#include "chat/TextAnim.h"
#include "chat/Utf8Text.h"
#include "chat/typewriterUI.h"

namespace ChatTest {
namespace {

using ::testing::ElementsAre;

// Labels here are changed by components as frames pass, and the tests compare the text either at
// every change or at chosen times on the manual clock. A typewriter test sets the label's text
// before Write, which takes that text as the one to type and clears the label. The helper and
// bubble tests then check that lengths, cuts and widths follow characters, where accents and emoji
// take several bytes.
class TextEffectsTest : public ChatTestScene {
protected:
    UI::Text* MakeLabel(const std::string& name) {
        Engine::BuildScope scope;
        return UI::Factory::CreateText(name, root, "", 40);
    }
    // The label's text at every frame until it has not changed for a second.
    std::vector<std::string> Steps(UI::Text* label) {
        // Starts with the text already shown, so the empty label that Write leaves is the first
        // step.
        std::vector<std::string> steps{label->text()};
        // Any change resets the count, so a label that keeps changing within 60 frames would never
        // let this loop end.
        for (int quiet = 0; quiet < 60;) {
            Frame();
            // Only changes are recorded. Two characters typed within one frame would show up as a
            // missing step.
            if (label->text() != steps.back()) {
                steps.push_back(label->text());
                quiet = 0;
            } else {
                ++quiet;
            }
        }
        return steps;
    }
};

TEST_F(TextEffectsTest, TheTypewriterShowsItsCursorAfterEachNewCharacterAndNotAtTheEnd) {
    UI::Text* label = MakeLabel("Letter");
    typewriterUI* writer = label->gameObject()->AddComponent<typewriterUI>();
    writer->_tmpProText = label;
    writer->leadingChar = "|";
    label->SetText("abc");
    writer->Write(0.5f);
    // The cursor goes in a step of its own: "abc|" comes first, then "abc".
    EXPECT_THAT(Steps(label), ElementsAre("", "a|", "ab|", "abc|", "abc"));
    EXPECT_FALSE(writer->IsWriting());
}

TEST_F(TextEffectsTest, TheTypewriterWaitsItsDelayAndStepsByCharactersNotBytes) {
    UI::Text* label = MakeLabel("Letter");
    typewriterUI* writer = label->gameObject()->AddComponent<typewriterUI>();
    writer->_text = label;
    // Puts the cursor on the label during the delay, which is otherwise empty.
    writer->leadingCharBeforeDelay = true;
    writer->leadingChar = "_";
    // Three characters in five bytes: stepping by bytes would show half an accented letter.
    label->SetText("\u00e9t\u00e9");
    writer->Write(1);
    EXPECT_EQ(label->text(), "_");
    RunFor(0.9);
    EXPECT_EQ(label->text(), "_") << "still in the delay";
    // Now 1.05 s after Write, just past the delay of 1 s: one character is out. At 1.15 s there
    // are two, and by 1.45 s the whole text without its cursor.
    RunFor(0.15);
    EXPECT_EQ(label->text(), "\u00e9_");
    RunFor(0.1);
    EXPECT_EQ(label->text(), "\u00e9t_");
    RunFor(0.3);
    EXPECT_EQ(label->text(), "\u00e9t\u00e9");
}

TEST_F(TextEffectsTest, WithoutACursorTheTypewriterJustTypes) {
    UI::Text* label = MakeLabel("Letter");
    typewriterUI* writer = label->gameObject()->AddComponent<typewriterUI>();
    writer->_text = label;
    label->SetText("hey");
    writer->Write(0);
    EXPECT_THAT(Steps(label), ElementsAre("", "h", "he", "hey"));
}

TEST_F(TextEffectsTest, TextAnimCyclesItsTextsAndShowsNothingWithoutAny) {
    UI::Text* label = MakeLabel("Cycle");
    {
        Engine::BuildScope scope;
        auto* anim = label->gameObject()->AddComponent<TextAnim>();
        anim->_contents = {"one", "two"};
        anim->_timeInterval = 1;
    }
    Frame();
    EXPECT_EQ(label->text(), "one");
    // The extra 0.05 s carries the clock safely past the first interval, and the next whole second
    // then passes the second one.
    RunFor(1.05);
    EXPECT_EQ(label->text(), "two");
    RunFor(1);
    EXPECT_EQ(label->text(), "one") << "back to the first after the last";

    UI::Text* quiet = MakeLabel("Quiet");
    // Gives the label a text to lose, so the empty result below proves that it was cleared.
    quiet->SetText("left over");
    {
        Engine::BuildScope scope;
        quiet->gameObject()->AddComponent<TextAnim>();
    }
    RunFor(1);
    EXPECT_EQ(quiet->text(), "");
}

TEST_F(TextEffectsTest, TextHelpersCountCodePoints) {
    EXPECT_EQ(Utf8Text::Length("abc"), 3);
    EXPECT_EQ(Utf8Text::Length("\u00e9\u00e9\u00e9"), 3);
    EXPECT_EQ(Utf8Text::Length("\U0001F47B!"), 2);
    EXPECT_EQ(Utf8Text::Length("\xff\xfe"), 2) << "broken bytes count one each";
    // These are the first two bytes of a three-byte character, counted as one and not as two
    // broken bytes.
    EXPECT_EQ(Utf8Text::Length("\xe2\x82"), 1) << "a cut sequence at the end counts once";
    EXPECT_THAT(Utf8Text::CodePoints("a\u00e9\U0001F47B"), ElementsAre("a", "\u00e9", "\U0001F47B"));
    EXPECT_EQ(Utf8Text::Trim(" \t Hi! \n"), "Hi!");
    EXPECT_EQ(Utf8Text::Trim("   "), "");
    // Two characters are three bytes here. A cut after two bytes would leave only the first
    // letter.
    EXPECT_EQ(Utf8Text::Prefix("\u00e9t\u00e9", 2), "\u00e9t");
}

TEST_F(TextEffectsTest, BubblesAreSizedByCharacters) {
    OpenChat(ScaryCharacter::Santa);
    const std::string thirtySeven(37, 'x');
    const std::string accented = "\u00e9\u00e9\u00e9";  // six bytes, three characters
    struct Case {
        std::string text;
        Engine::Vector2 size;
    };
    // The widths are 20 per character plus 100: 2 give 140, 3 give 160 and 37 give 840. Counting
    // bytes would make the accented text 6 * 20 + 100 = 220 wide.
    const Case cases[] = {
        {"Hi", {140, 80}},
        {accented, {160, 80}},
        {thirtySeven, {37 * 20 + 100, 80}},
    };
    for (const Case& c : cases) {
        Column()->Send(c.text, true, false);
        ChatItem* bubble = Column()->items.back().Get();
        auto* frame = UI::RectTransform::Of(bubble->frameBotMess->gameObject());
        EXPECT_EQ(frame->sizeDelta(), c.size) << c.text;
    }
    ChatItem* last = Column()->items.back().Get();
    EXPECT_EQ(UI::RectTransform::Of(last->frameBotMess->gameObject())->anchoredPosition().y, -1)
        << "a 37-character answer is shifted down like a long one";
    Column()->Send(kLongAnswer, true, false);
    auto* frame = UI::RectTransform::Of(Column()->items.back()->frameBotMess->gameObject());
    // A long answer leaves the per-character rule: its width is 580 and the bubble grows in height
    // instead, to at least twice the 80 of a short one.
    EXPECT_EQ(frame->sizeDelta().x, 580);
    EXPECT_GE(frame->sizeDelta().y, 160);
    EXPECT_GE(Chat()->message->characterLimit(), 1);
    // Holds only while kMessageLimit is at most 200, since a shorter text would not be cut.
    Chat()->message->SetText(std::string(200, 'a'));
    EXPECT_EQ(Utf8Text::Length(Chat()->message->text()), ChatUI::kMessageLimit);
    Chat()->message->SetText(std::string(ChatUI::kMessageLimit + 5, ' ') + "\u00e9");
    EXPECT_EQ(Utf8Text::Length(Chat()->message->text()), ChatUI::kMessageLimit);
}

}  // namespace
}  // namespace ChatTest
