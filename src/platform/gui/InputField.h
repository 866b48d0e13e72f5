#pragma once
// A text entry: a tap focuses it (the touch keyboard shows), typed text goes in through the
// event system, the content is filtered (integer-only and the like) and cut at the character
// limit (in characters, not bytes). The shown text goes to textComponent; the placeholder
// shows while it is empty.

#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/Text.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE("InputField")
public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin
    };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;
    UIEvent<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the content (filtered and cut to the limit) and reports the change.
    void SetText(const std::string& t) { Set(t, true); }
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType t);
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    // Whether focusing shows the touch keyboard.
    bool shouldHideMobileInput = false;

    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Engine::Component* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Engine::Component* graphic);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Called by the event system while focused; return whether the key was used.
    void ProcessText(const std::string& utf8);
    bool ProcessKey(Key key);

    // Whether the character may be added at the end of the current text.
    bool IsValidCharacter(const std::string& current, const std::string& codePoint) const;
    static int CharacterCount(const std::string& utf8);

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Set(const std::string& t, bool notify);
    std::string Filter(const std::string& t) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;  // 0: none
    ContentType contentType_ = ContentType::Standard;
    bool focused_ = false;
    Engine::Ref<Text> textComponent_;
    Engine::Ref<Engine::Component> placeholder_;
};

// The on-screen keyboard of a touch device: shown while an input field that wants it has
// focus. Desktop shells draw it (or not); tests read it.
class TouchScreenKeyboard {
public:
    static bool visible();
};

}  // namespace UI
