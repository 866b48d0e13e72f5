/*
 * Checks how a text field filters, limits and edits its text, and how it gains and loses focus.
 * Each test taps the field to focus it, queues text or keys, and runs a Frame so that the queue
 * reaches the focused field. The results are read from the field's text, its change and end-edit
 * events, and the keyboard state.
 */
#include "ParamName.h"
#include "UIFixture.h"
#include "platform/gui/InputField.h"

using namespace Engine;
using namespace UI;

namespace {

struct FieldCase {
    const char* what;
    InputField::ContentType type;
    // Counted in characters, not bytes; 0 means no limit.
    int limit;
    // Each string is queued as its own text input, so a case can check that the limit spans
    // several inputs.
    std::vector<std::string> typed;
    std::string expected;
};
// Failure messages name the case rather than dumping its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.what; }

// Also the fixture of the plain TEST_F tests below, which want only MakeField. Those must not call
// GetParam, since they have no parameter.
class FieldFiltering : public UIFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    InputField* MakeField() {
        InputField* field = Factory::CreateInputField("Field", root);
        // Centred on {540, 960}, so it covers x 240..840 and y 910..1010. The tests tap its centre
        // to focus it.
        Factory::Place(field->gameObject(), {0, 0}, {0, 0}, {540, 960}, {600, 100});
        return field;
    }
};

TEST_P(FieldFiltering, TypedTextIsFilteredAndLimited) {
    const FieldCase& c = GetParam();
    InputField* field = MakeField();
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    TapCanvas({540, 960});
    ASSERT_TRUE(field->isFocused()) << c.what;
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    for (auto& s : c.typed) InputQueue::TextInput(s);
    Frame();
    EXPECT_EQ(field->text(), c.expected) << c.what;
    EXPECT_EQ(field->textComponent()->text(), c.expected) << c.what;
    if (!c.expected.empty()) {
        ASSERT_FALSE(changes.empty());
        // Only the last notification is compared, so the number of change events per input is left
        // open.
        EXPECT_EQ(changes.back(), c.expected);
    }
}

// In the limited integer case, x is dropped, 9 is kept, 8 fills the second place and 7 is cut,
// giving 98. The accented letter takes two bytes but counts as one character.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldFiltering,
    ::testing::Values(
        FieldCase{"limit cuts", InputField::ContentType::Standard, 5, {"Hello world"}, "Hello"},
        FieldCase{
            "limit counts characters, not bytes", InputField::ContentType::Standard, 3, {"h\xC3\xA9llo"}, "h\xC3\xA9l"},
        FieldCase{"no limit", InputField::ContentType::Standard, 0, {"ab", "cd"}, "abcd"},
        FieldCase{"integer keeps digits", InputField::ContentType::IntegerNumber, 0, {"1a2b3"}, "123"},
        FieldCase{"integer allows a leading minus only", InputField::ContentType::IntegerNumber, 0, {"-4-5"}, "-45"},
        FieldCase{"integer with limit", InputField::ContentType::IntegerNumber, 2, {"x9", "87"}, "98"},
        FieldCase{"control characters dropped", InputField::ContentType::Standard, 0, {"a\tb\x01"}, "ab"}),
    NameFromWhat());

TEST_F(FieldFiltering, SettingTextFiltersTooAndBackspaceDeletesOneCharacter) {
    InputField* field = MakeField();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(4);
    // Filtering comes before the limit: the letters go first, leaving 12345, which is cut to 1234.
    // Cutting to four characters first would have left only 12.
    field->SetText("12ab345");
    EXPECT_EQ(field->text(), "1234");
    TapCanvas({540, 960});
    InputQueue::KeyDown(Key::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "123");
    EXPECT_FALSE(Input::backPressed());  // the field used the key
}

TEST_F(FieldFiltering, BackClosesTheKeyboardAndEndsTheEdit) {
    InputField* field = MakeField();
    // A start value the field never reports, so a missing end-edit event cannot pass for an empty
    // text.
    std::string ended = "none";
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    TapCanvas({540, 960});
    InputQueue::TextInput("hey");
    // Queued in the same frame as the text. Input is handled in order, so hey is entered before
    // the edit ends.
    InputQueue::Back();
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    EXPECT_EQ(ended, "hey");
    EXPECT_FALSE(Input::backPressed());
    // Text typed while nothing is focused goes nowhere.
    InputQueue::TextInput("more");
    Frame();
    EXPECT_EQ(field->text(), "hey");
}

TEST_F(FieldFiltering, TappingElsewhereEndsTheEdit) {
    InputField* field = MakeField();
    TapCanvas({540, 960});
    ASSERT_TRUE(field->isFocused());
    // This point is outside the field and hits no other control, so losing focus does not depend
    // on something else taking it.
    TapCanvas({100, 100});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
