/*
 * Retypes a label's own text one code point at a time, with leadingChar kept at the end as a
 * cursor. Write reads the text, empties the label and starts a separate coroutine for each label
 * that is set, so both can type at once.
 */
#include "chat/typewriterUI.h"

#include "audio/AudioManager.h"
#include "chat/Utf8Text.h"

namespace {

void DropTrailing(std::string& shown, const std::string& cursor) {
    if (!cursor.empty() && shown.size() >= cursor.size() &&
        shown.compare(shown.size() - cursor.size(), cursor.size(), cursor) == 0)
        shown.resize(shown.size() - cursor.size());
}

}  // namespace

void typewriterUI::Write(float delay) {
    if (plain_) StopCoroutine(plain_);
    if (rich_) StopCoroutine(rich_);
    if (_text) {
        writer = _text->text();
        _text->SetText("");
        plain_ = StartCoroutine(TypeWriter(_text, writer, delay, false));
    }
    if (_tmpProText) {
        writer = _tmpProText->text();
        _tmpProText->SetText("");
        rich_ = StartCoroutine(TypeWriter(_tmpProText, writer, delay, true));
    }
}

bool typewriterUI::IsWriting() const { return plain_.IsRunning() || rich_.IsRunning(); }

// Label and text are taken by value because the coroutine outlives the call, and writer is
// overwritten when the second label starts.
Engine::IEnumerator typewriterUI::TypeWriter(Engine::Ref<UI::Text> label, std::string text, float delay,
                                             bool playSound) {
    if (!label) co_return;
    label->SetText(leadingCharBeforeDelay ? leadingChar : std::string());
    co_await Engine::WaitForSecondsRealtime(delay);
    for (const std::string& character : Utf8Text::CodePoints(text)) {
        if (!label) co_return;
        std::string shown = label->text();
        // The old cursor comes off before the next character goes on: "Hi" with cursor "|" shows
        // "H|", then "Hi|", and plain "Hi" after the loop.
        if (!shown.empty()) DropTrailing(shown, leadingChar);
        shown += character;
        if (playSound) AudioManager::Instance()->PlaySound(SoundType::Write);
        shown += leadingChar;
        label->SetText(shown);
        co_await Engine::WaitForSecondsRealtime(timeBtwChars);
    }
    if (!label) co_return;
    if (!leadingChar.empty()) {
        std::string shown = label->text();
        DropTrailing(shown, leadingChar);
        label->SetText(shown);
    }
}
