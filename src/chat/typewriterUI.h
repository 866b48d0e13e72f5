#pragma once
// Writes a label's text one character at a time after a delay, with a cursor after the last
// written character and a typing sound on the rich label. The letter pages chain their fields
// with it: each field starts after the delay plus timeBtwChars for each character before it.
//
// Use: set the label's text, then Write(delay); the label is cleared and filled again.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Text.h"

class typewriterUI : public Engine::Component {
    ENGINE_TYPE("typewriterUI")
public:
    // The plain label and the rich label; either may be missing.
    Engine::Ref<UI::Text> _text;
    Engine::Ref<UI::Text> _tmpProText;
    // The whole text being written (the last label's).
    std::string writer;
    float timeBtwChars = 0.1f;
    // Shown after the last written character while writing (a cursor); empty for none.
    std::string leadingChar;
    // Whether the cursor already shows during the delay.
    bool leadingCharBeforeDelay = false;

    // Starts writing each label's current text after delay seconds (real time). A write still
    // running is replaced.
    void Write(float delay);
    bool IsWriting() const;
    // The seconds a text of that many characters takes after its delay.
    float Duration(int characters) const { return timeBtwChars * static_cast<float>(characters); }

private:
    // playSound: the rich label sounds each character.
    Engine::IEnumerator TypeWriter(Engine::Ref<UI::Text> label, std::string text, float delay, bool playSound);

    Engine::Coroutine plain_;
    Engine::Coroutine rich_;
};
