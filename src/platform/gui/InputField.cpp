/*
 * Holds an editable UTF-8 text and mirrors it into a label and a placeholder. Text set by code is
 * filtered afresh in Set, while typed text is appended in ProcessText; both pass each character
 * through IsValidCharacter. Focus is recorded here and in the current event system, and
 * ActivateInputField and DeactivateInputField update both. Without focus, typed text and keys are
 * ignored.
 */
#include "platform/gui/InputField.h"

#include <cctype>

#include "platform/engine/GameObject.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Text.h"

namespace UI {

namespace {
// The lead byte gives the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A byte that is no
// valid lead counts as one, so the loop moves on with any input.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the string takes only the bytes that are left.
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

int InputField::CharacterCount(const std::string& utf8) { return static_cast<int>(CodePoints(utf8).size()); }

bool TouchScreenKeyboard::visible() {
    EventSystem* es = EventSystem::current();
    InputField* f = es ? es->focusedInput() : nullptr;
    // A field with shouldHideMobileInput set keeps the keyboard away even while focused.
    return f && f->isFocused() && !f->shouldHideMobileInput && f->isActiveAndEnabled();
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}
void InputField::SetPlaceholder(Engine::Component* g) {
    placeholder_ = g;
    UpdateLabel();
}

// A negative limit becomes 0, which means none. The present text is filtered again, so a limit of
// 3 cuts "abcde" to "abc" and reports the change.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}
void InputField::SetContentType(ContentType t) {
    contentType_ = t;
    Set(text_, true);
}

// Characters are only ever appended, so current is all that stands before cp; an empty current
// means cp would come first.
bool InputField::IsValidCharacter(const std::string& current, const std::string& cp) const {
    if (cp.empty()) return false;
    if (cp == "\n" || cp == "\r")
        return lineType == LineType::MultiLineNewline && contentType_ == ContentType::Standard;
    unsigned char c = static_cast<unsigned char>(cp[0]);
    bool ascii = cp.size() == 1;
    bool digit = ascii && std::isdigit(c);
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            if (digit) return true;
            // One minus sign, and only in front.
            return contentType_ == ContentType::IntegerNumber && cp == "-" && current.empty();
        case ContentType::DecimalNumber:
            if (digit) return true;
            if (cp == "-") return current.empty();
            // Only the first point passes: "1.2.3" is filtered to "1.23".
            if (cp == ".") return current.find('.') == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return ascii && std::isalnum(c);
        case ContentType::Name:
            return !ascii || std::isalpha(c) || c == ' ' || c == '\'' || c == '-';
        case ContentType::EmailAddress:
            return ascii && (std::isalnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(static_cast<char>(c)) !=
                                                    std::string_view::npos);
        default:
            // Control characters never go into the text.
            return !ascii || c >= 0x20;
    }
}

// Rejected characters do not use up the limit: an integer field limited to 3 turns "1a2b34" into
// "123".
std::string InputField::Filter(const std::string& t) const {
    std::string out;
    int count = 0;
    for (const std::string& cp : CodePoints(t)) {
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        if (!IsValidCharacter(out, cp)) continue;
        out += cp;
        ++count;
    }
    return out;
}

void InputField::Set(const std::string& t, bool notify) {
    std::string next = Filter(t);
    bool changed = next != text_;
    text_ = std::move(next);
    // The label is brought up to date before the event, so listeners find it matching the text.
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        // One star per character, not per byte, so a two-byte letter does not show as two.
        if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
            label->SetText(std::string(static_cast<size_t>(CharacterCount(text_)), '*'));
        else label->SetText(text_);
        label->SetSupportRichText(false);
    }
    if (auto* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly) return;
    focused_ = true;
    if (EventSystem* es = EventSystem::current()) {
        es->SetFocusedInput(this);
        if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
    }
}

// Clearing the flag first makes a nested call, such as one from an onEndEdit listener, return at
// once, so each focus ends with a single onEndEdit.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    // Another field may have taken the focus by now; its entry must stay.
    if (EventSystem* es = EventSystem::current(); es && es->focusedInput() == this) es->SetFocusedInput(nullptr);
    onEndEdit.Invoke(text_);
}

// The count starts from the text already there: with a limit of 5 and "abc" present, typing "xyz"
// adds only "xy".
void InputField::ProcessText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    std::string next = text_;
    int count = CharacterCount(text_);
    for (const std::string& cp : CodePoints(utf8)) {
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        if (!IsValidCharacter(next, cp)) continue;
        next += cp;
        ++count;
    }
    if (next != text_) {
        text_ = std::move(next);
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
}

bool InputField::ProcessKey(Key key) {
    if (!focused_) return false;
    switch (key) {
        // Removes a whole code point, since dropping one byte could leave broken UTF-8. On an
        // empty text the key still counts as used, but no change is reported.
        case Key::Backspace: {
            if (text_.empty()) return true;
            auto cps = CodePoints(text_);
            cps.pop_back();
            std::string next;
            for (auto& cp : cps) next += cp;
            text_ = std::move(next);
            UpdateLabel();
            onValueChanged.Invoke(text_);
            return true;
        }
        case Key::Return:
            if (lineType == LineType::MultiLineNewline) {
                // The newline is checked like typed text, so a content type other than Standard
                // drops it, though the key counts as used.
                ProcessText("\n");
                return true;
            }
            // Listeners get onSubmit first, then onEndEdit from the deactivation.
            onSubmit.Invoke(text_);
            DeactivateInputField();
            return true;
        case Key::Back:
        case Key::Escape:
            // The back key closes the keyboard first.
            DeactivateInputField();
            return true;
    }
    return false;
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

// A disabled field must not go on receiving typed text, so disabling ends the edit and raises
// onEndEdit if it was focused.
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace UI
