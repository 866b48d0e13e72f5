#pragma once
// One bubble of the chat: the character's on the left in white, the child's on the right in
// blue. Its size follows the text: a message of up to 37 characters is one line 20 units a
// character plus 100 wide and 80 high; a longer one is 580 wide and as high as its lines need.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"

class ChatItem : public Engine::Component {
    ENGINE_TYPE("ChatItem")
public:
    static constexpr int kShortMessage = 37;
    static constexpr float kCharWidth = 20;
    static constexpr float kShortPadding = 100;
    static constexpr float kShortHeight = 80;
    static constexpr float kLongWidth = 580;
    // The smallest bubble, that of a character line sized as a default text.
    static constexpr Engine::Vector2 kDefaultSize{160, 80};
    // Space between two bubbles of the column.
    static constexpr float kGap = 20;

    Engine::Ref<UI::Text> botMess;
    Engine::Ref<UI::Text> myMess;
    Engine::Ref<UI::Image> frameMyMess;
    Engine::Ref<UI::Image> frameBotMess;
    // The item's own rectangle in the column.
    Engine::Ref<UI::RectTransform> rect;
    bool isBot = false;
    Engine::Ref<Engine::GameObject> pa;

    // Fills the bubble, then waits a frame (for a layout pass to see it).
    Engine::IEnumerator SetData(std::string mes, bool isBot, bool defaultText);
    // Fills the bubble at once: text, side, size. defaultText: a character line at the smallest
    // size its text allows.
    void SetData2(const std::string& mes, bool isBot, bool defaultText);
    // The bubble size of a message.
    Engine::Vector2 GetLengthFrame(const std::string& mes, bool isBot);
    // The interstitial after the child says "Bye".
    void CallInter();
    void SetParent(Engine::GameObject* parent);
    // Moves the bubble down a little (longer and free-text messages), or back.
    void ShiftDown(bool shifted);
    // The shown text, whichever side speaks.
    std::string Text() const;

    static float HeightForLines(int lines);

protected:
    UI::Image* Frame() const { return (isBot ? frameBotMess : frameMyMess).Get(); }
    UI::Text* Label() const { return (isBot ? botMess : myMess).Get(); }
    // Sizes the frame (and its rounded picture) and the item around it.
    void Resize(Engine::Vector2 size);
};
