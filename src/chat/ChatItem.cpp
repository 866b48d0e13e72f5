/*
 * Fills one chat bubble and fits its size to the text. SetData2 picks the side, writes the text,
 * gets a size from GetLengthFrame and hands it to Resize, which sets the frame, its rounded sprite
 * and the row around it. The side must be set first, because Frame and Label choose by isBot.
 */
#include "chat/ChatItem.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "chat/ChatArt.h"
#include "chat/Utf8Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "pooling/GameobjectExtension.h"

namespace {

constexpr float kRadius = 36;
// What the label of a long bubble leaves of its width on either side.
constexpr float kTextInset = 30;

}  // namespace

// The text is taken by value, so the coroutine owns it whenever its body runs.
Engine::IEnumerator ChatItem::SetData(std::string mes, bool bot, bool defaultText) {
    SetData2(mes, bot, defaultText);
    co_await Engine::NextFrame();
}

void ChatItem::SetData2(const std::string& mes, bool bot, bool defaultText) {
    isBot = bot;
    if (frameBotMess) frameBotMess->gameObject()->SetActive(isBot);
    if (frameMyMess) frameMyMess->gameObject()->SetActive(!isBot);
    const bool longText = Utf8Text::Length(mes) > kShortMessage;
    if (UI::Text* label = Label()) {
        label->SetText(mes);
        label->SetAlignment(longText ? UI::TextAnchor::MiddleLeft : UI::TextAnchor::MiddleCenter);
    }
    // "Hi" measures 2 * 20 + 100 = 140 wide; as a default text from the character it is raised to
    // 160.
    Engine::Vector2 size = GetLengthFrame(mes, isBot);
    // A character line sized as a default text is the small bubble, unless its text needs more.
    if (isBot && defaultText) size = {std::max(size.x, kDefaultSize.x), std::max(size.y, kDefaultSize.y)};
    Resize(size);
    gameObject()->SetActive(true);
}

// Zero stands for a text that could not be measured. From two lines to five each adds 30, and
// beyond five the height stays at 250.
float ChatItem::HeightForLines(int lines) {
    switch (lines) {
        case 0:
            return 160;
        case 1:
            return 250;
        case 2:
            return 160;
        case 3:
            return 190;
        case 4:
            return 220;
        default:
            return 250;
    }
}

Engine::Vector2 ChatItem::GetLengthFrame(const std::string& mes, bool bot) {
    const int length = Utf8Text::Length(mes);
    // Five characters give 200 wide. The longest short message, 37, gives 840, which is wider than
    // the 580 of a long one.
    if (length <= kShortMessage) return {kCharWidth * static_cast<float>(length) + kShortPadding, kShortHeight};
    UI::Image* frame = (bot ? frameBotMess : frameMyMess).Get();
    UI::Text* label = (bot ? botMess : myMess).Get();
    int lines = 0;
    if (frame && label) {
        // The lines are those of the text at the long bubble's width.
        if (auto* frameRect = UI::RectTransform::Of(frame->gameObject()))
            frameRect->SetSizeDelta({kLongWidth, frameRect->sizeDelta().y});
        // The width is set before this, because the line count depends on it. Measuring leaves the
        // text in the label of that side.
        label->SetText(mes);
        lines = label->lineCount();
    }
    return {kLongWidth, HeightForLines(lines)};
}

void ChatItem::Resize(Engine::Vector2 size) {
    if (UI::Image* frame = Frame()) {
        if (auto* frameRect = UI::RectTransform::Of(frame->gameObject())) frameRect->SetSizeDelta(size);
        frame->SetSprite(ChatArt::RoundedBox(size, kRadius));
    }
    // The row is kGap higher than its bubble, which makes the space between bubbles; its width is
    // left alone.
    if (rect) rect->SetSizeDelta({rect->sizeDelta().x, size.y + kGap});
}

void ChatItem::ShiftDown(bool shifted) {
    UI::Image* frame = Frame();
    auto* frameRect = frame ? UI::RectTransform::Of(frame->gameObject()) : nullptr;
    if (!frameRect) return;
    Engine::Vector2 at = frameRect->anchoredPosition();
    // An absolute place, so repeated calls do not add up.
    frameRect->SetAnchoredPosition({at.x, shifted ? -1.0f : 0.0f});
}

void ChatItem::CallInter() {
    AdsManager::instance->ShowAdUnit([] {}, "bye click", nullptr, false);
}

void ChatItem::SetParent(Engine::GameObject* parent) {
    pa = parent;
    GameobjectExtension::SetParent(gameObject(), parent);
}

std::string ChatItem::Text() const {
    UI::Text* label = Label();
    return label ? label->text() : std::string();
}
