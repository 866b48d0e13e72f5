#pragma once
// The message column of the chat and its turn-taking. A question from the script shows as the
// child's bubble, the character's typing dots follow after 0.5 s and its answer after 2 s; both
// lines go into the character's conversation. Free text is echoed back by the character 2 s
// later and is not kept. While an answer is pending (`waitingChat`) the chips and the reset
// button do nothing, and typed text is only echoed; the pending answer always arrives.
//
// The column's delayed work (answers, echoes, scrolling, the "Bye" ad) belongs to the chat:
// clearing the column or leaving the chat ends it, nothing else in the app is touched.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatItem.h"
#include "core/assets/QuestionAndAnswerAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TaskScope.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/ScrollRect.h"
#include "platform/tween/Handle.h"

class ChatUI;
class ChatImageUI;

class ChatView : public Engine::Component {
    ENGINE_TYPE("ChatView")
public:
    static constexpr float kTypingAfter = 0.5f;
    static constexpr float kAnswerAfter = 2;
    static constexpr float kEchoAfter = 2;
    static constexpr float kScrollSeconds = 0.5f;
    static constexpr float kTypingScrollAfter = 0.03f;
    static constexpr float kByeAdAfter = 1.2f;
    static constexpr const char* kBye = "Bye";

    // The templates: a bubble, the one-line bubble (used for every bubble), the typing
    // indicator and the picture message.
    std::shared_ptr<const Engine::Prefab> prefabMess;
    std::shared_ptr<const Engine::Prefab> prefabMessOneLine;
    std::shared_ptr<const Engine::Prefab> prefabWaiting;
    std::shared_ptr<const Engine::Prefab> prefabImage;
    // The message column.
    Engine::Ref<UI::RectTransform> container;
    Engine::Ref<UI::ScrollRect> _scrollRect;
    Engine::Ref<UI::VerticalLayoutGroup> vertical;
    // The "is typing" line of the header, hidden after each answer.
    Engine::Ref<Engine::GameObject> status;
    std::vector<Engine::Ref<ChatItem>> items;
    Engine::Ref<ChatUI> chatUI;
    QuestionAndAnswerAsset* data = nullptr;
    Engine::Ref<ChatItem> WaitingChatView;
    bool waitingImage = false;
    bool waitingChat = false;

    UI::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
    bool WaitingChat() const { return waitingChat; }

    void Init(ChatUI* chat);
    void SetQAAsset(QuestionAndAnswerAsset* asset) { data = asset; }
    // Shows exactly the current character's conversation: the column is emptied first.
    void SpawnMessage();
    // A line said in the chat (the child's when isBot is false).
    void Receive(std::string mess, bool isBot);
    // The answer: it replaces the typing dots, is kept in the conversation and shown.
    void Send(const std::string& mess, bool isBot, bool playSound);
    virtual void AddMessToDictionary(const std::string& mess, bool isBot);
    void ActiveTypingIcon();
    void DeleteWaiting(bool prev);
    // A picture message from the character.
    void SendImage();
    // Scrolls to the newest message over 0.5 s, then runs action.
    void SetPosition(std::function<void()> action = {});
    // Empties the column. An answer still pending is kept in the conversation, so the chat
    // shows it the next time it opens.
    void ClearAllMess();

    // The first script entry whose question is the text (both trimmed), or null.
    std::shared_ptr<QuestionAndAnswerData> FindQuestion(const std::string& text) const;

protected:
    void OnDisable() override;

private:
    ChatItem* SpawnBubble(const std::string& mess, bool isBot, bool defaultText);
    ChatItem* SpawnItem(const std::shared_ptr<const Engine::Prefab>& prefab);
    void Recycle(ChatItem* item);
    void Rebuild();
    // The chat screen's showing, which holds all the column's work.
    Engine::TaskScope* Showing() const;
    Tween::Handle Hold(Tween::Handle handle);
    // Holds a scroll, echo or ad call of the chat, which the next message ends.
    void Keep(Tween::Handle handle);
    void KillOwnTweens();
    void AnswerNow(const std::string& answer, bool isBot);

    std::vector<Tween::Handle> tweens_;
    Tween::Handle scroll_;
    // The pending answer of the exchange in progress.
    Tween::Handle typing_;
    Tween::Handle answer_;
    std::string pendingAnswer_;
    bool pendingAnswerIsBot_ = true;
};
