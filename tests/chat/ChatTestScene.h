#pragma once
// The main scene's hub with the real chat, popup and call screens over a small content pack:
// Santa with three questions (one padded with spaces, one with a long answer, and "Bye"), the
// Ghost with a tab-separated script, the Vampire with none; on the manual clock, with the ad
// fakes (no ad ready unless a test makes one) and the random call disarmed.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "calls/CallsAdServices.h"
#include "chat/ChatImageUI.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "chat/QuestionView.h"
#include "chat/SpawnPopUpMess.h"
#include "core/assets/ScaryCharacter.h"
#include "support/HubTestScene.h"

namespace ChatTest {

inline constexpr const char* kLongAnswer = "We eat cookies, candy canes and warm cocoa every day!";

inline MemoryFileStore ChatContent(int selfies = 2) {
    MemoryFileStore content = SmallContent();
    content.files["chat/santa.json"] = std::string(R"({"dataList": [
      {"ID": 0, "Question": "Hi!", "Answer": "Ho ho ho!"},
      {"ID": 1, "Question": "  What do elves eat? ", "Answer": ")") +
                                       kLongAnswer + R"("},
      {"ID": 2, "Question": "Bye", "Answer": "Bye bye!"}]})";
    std::string list;
    for (int i = 0; i < selfies; ++i) {
        if (i) list += ",";
        list += R"({"index": )" + std::to_string(i) + R"(, "selfieImage": "pictures/s)" + std::to_string(i % 2) +
                R"(.png", "isLocked": )" + (i == 1 ? "true" : "false") + "}";
    }
    content.files["catalogues/selfies.json"] = R"({"dataList": [)" + list + "]}";
    return content;
}

class ChatTestScene : protected CallsAdServices, public HubTestScene {
protected:
    explicit ChatTestScene(const MemoryFileStore& content = ChatContent()) : HubTestScene(content) {
        ChatImageUI::currentDataIndex = -1;
        BuildHub();
        DisarmRandomCall();
        mediation.FinishInitialization();
        RunFor(0.5);
    }
    ~ChatTestScene() override {
        AdsManager::forceAdsPosition.clear();
        AdsManager::rewardAdsPosition.clear();
    }

    ChatUI* Chat() const { return dynamic_cast<ChatUI*>(hud->Chat.Get()); }
    ChatView* Column() const { return Chat()->ChatView(); }
    QuestionView* Chips() const { return Chat()->question.Get(); }
    SpawnPopUpMess* Popup() const { return dynamic_cast<SpawnPopUpMess*>(hud->PopUpMessage.Get()); }

    // Opens the chat as the chat list does and lets it finish fading in.
    void OpenChat(ScaryCharacter character, ChatOpenFrom from = ChatOpenFrom::SelectChat) {
        hud->OpenChatScene(character, from);
        RunFor(0.5);
    }

    // The shown bubbles, in column order, as "<" + text for the character and ">" + text for
    // the child; "..." for the typing dots and "[picture]" for a picture.
    std::vector<std::string> Bubbles() const {
        std::vector<std::string> out;
        Engine::GameObject* content = Column()->container->gameObject();
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* go = content->GetChild(i);
            if (!go->activeInHierarchy()) continue;
            if (go->name() == "ChatTyping") out.push_back("...");
            else if (go->GetComponent<ChatImageUI>()) out.push_back("[picture]");
            else if (auto* item = go->GetComponent<ChatItem>()) out.push_back((item->isBot ? "<" : ">") + item->Text());
        }
        return out;
    }
    // The stored conversation in the same notation.
    std::vector<std::string> Stored(ScaryCharacter character) const {
        std::vector<std::string> out;
        auto it = Chat()->Conversations.find(character);
        if (it == Chat()->Conversations.end()) return out;
        for (const auto& line : it->second) out.push_back((line.IsBot ? "<" : ">") + line.Text);
        return out;
    }
    // The questions of the chips that show, in order.
    std::vector<std::string> ChipTexts() const {
        std::vector<std::string> out;
        for (const auto& chip : Chips()->items)
            if (chip && chip->gameObject()->activeInHierarchy()) out.push_back(chip->question->text());
        return out;
    }
    Engine::GameObject* Chip(const std::string& question) const {
        for (const auto& chip : Chips()->items)
            if (chip && chip->gameObject()->activeInHierarchy() && chip->question->text() == question)
                return chip->gameObject();
        return nullptr;
    }
    bool TapChip(const std::string& question) {
        Engine::GameObject* chip = Chip(question);
        bool tapped = chip && driver.Tap(chip);
        Frame();
        return tapped;
    }
    // Types into the input and presses send.
    bool Say(const std::string& text) {
        if (!driver.Tap(Chat()->message->gameObject())) return false;
        driver.TypeText(text);
        bool sent = driver.Tap(Chat()->send->gameObject());
        Frame();
        return sent;
    }
    bool TapOn(const Engine::GameObject* go) {
        bool tapped = go && driver.Tap(go);
        Frame();
        return tapped;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& name : attribution.EventNames()) n += name == event;
        return n;
    }
};

}  // namespace ChatTest
