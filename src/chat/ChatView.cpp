/*
 * Runs the message column: spawns pooled bubbles, times the reply to each line and files scripted
 * exchanges in the conversations held by ChatUI. Receive takes a spoken line; a scripted question
 * leads through a typing indicator to Send, and other text gets a reply bubble from the opposite
 * side. The scripted exchange has its own timers, answer_ and typing_, apart from the loose ones
 * in tweens_ and the scroll, so a new line can cancel the latter without losing an answer.
 * ClearAllMess ends all of them and returns the items to the pool.
 */
#include "chat/ChatView.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "chat/ChatImageUI.h"
#include "chat/ChatUI.h"
#include "chat/QuestionView.h"
#include "chat/Utf8Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/tween/Tweens.h"
#include "pooling/PoolManager.h"

void ChatView::Init(ChatUI* chat) { chatUI = chat; }

Engine::TaskScope* ChatView::Showing() const {
    ChatUI* chat = chatUI.Get();
    return chat ? &chat->Showing() : nullptr;
}

// Hands the handle back so the caller can also store it and kill it sooner. With no chat screen
// set, the handle is returned without being tied to a showing.
Tween::Handle ChatView::Hold(Tween::Handle handle) {
    // Work of the chat's showing: closing the chat ends it.
    if (Engine::TaskScope* scope = Showing()) scope->Add(handle);
    return handle;
}

void ChatView::Keep(Tween::Handle handle) {
    // Finished handles are dropped as new ones come, so the list stays short.
    std::erase_if(tweens_, [](const Tween::Handle& h) { return !h.IsActive(); });
    tweens_.push_back(Hold(std::move(handle)));
}

// Leaves answer_ and typing_ alone, which lets Receive call it in the middle of an exchange. Two
// free texts sent within kEchoAfter therefore get one reply, to the second.
void ChatView::KillOwnTweens() {
    for (Tween::Handle& handle : tweens_) handle.Kill();
    tweens_.clear();
    scroll_.Kill();
}

// Gives null when the prefab or the pooled object is missing, or when the object has no ChatItem;
// in that last case it goes back to the pool. Parent, sibling order and scale are set on every
// spawn, because a reused object may still carry those of its last use.
ChatItem* ChatView::SpawnItem(const std::shared_ptr<const Engine::Prefab>& prefab) {
    if (!prefab) return nullptr;
    Engine::GameObject* go = PoolManager::Instance()->SpawnObject(prefab.get());
    if (!go) return nullptr;
    auto* item = go->GetComponent<ChatItem>();
    if (!item) {
        PoolManager::Instance()->DespawnObject(go);
        return nullptr;
    }
    item->SetParent(container ? container->gameObject() : gameObject());
    go->SetAsLastSibling();
    if (auto* rt = UI::RectTransform::Of(go)) rt->SetLocalScale({1, 1, 1});
    items.emplace_back(item);
    return item;
}

ChatItem* ChatView::SpawnBubble(const std::string& mess, bool isBot, bool defaultText) {
    ChatItem* item = SpawnItem(prefabMessOneLine ? prefabMessOneLine : prefabMess);
    if (!item) return nullptr;
    // A reused bubble may still be shifted from an earlier long or free-text message, so the shift
    // is undone before the new text is set.
    item->ShiftDown(false);
    item->SetData2(mess, isBot, defaultText);
    return item;
}

// Does not touch items. A caller that recycles a single item erases its entry first, or
// ClearAllMess would return the same object to the pool a second time.
void ChatView::Recycle(ChatItem* item) {
    if (!item) return;
    PoolManager::Instance()->DespawnObject(item->gameObject());
}

void ChatView::Rebuild() {
    if (container) UI::LayoutRebuilder::Rebuild(container->gameObject());
}

void ChatView::SpawnMessage() {
    // Comes before the lookup because clearing may append a pending answer to the very
    // conversation replayed below.
    ClearAllMess();
    ChatUI* chat = chatUI.Get();
    if (!chat) return;
    auto it = chat->Conversations.find(chat->scaryCharacter);
    if (it == chat->Conversations.end()) return;
    // Uses SpawnBubble and not Send, so replayed lines are not stored again.
    for (const ChatUI::TextChat& line : it->second) SpawnBubble(line.Text, line.IsBot, false);
    Rebuild();
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(0);
}

// Both sides are trimmed, but the rest must match exactly: "Who are you? " finds "Who are you?",
// while "who are you?" does not. Of duplicate questions the first wins, and without a script
// nothing matches.
std::shared_ptr<QuestionAndAnswerData> ChatView::FindQuestion(const std::string& text) const {
    if (!data) return nullptr;
    const std::string wanted = Utf8Text::Trim(text);
    for (const auto& entry : data->dataList)
        if (entry && Utf8Text::Trim(entry->Question) == wanted) return entry;
    return nullptr;
}

void ChatView::Receive(std::string mess, bool isBot) {
    if (waitingImage) return;
    mess = Utf8Text::Trim(mess);
    if (mess.empty()) return;
    // The chat's own scrolls and echoes end here; the answer in progress does not.
    KillOwnTweens();
    std::shared_ptr<QuestionAndAnswerData> entry = FindQuestion(mess);
    ChatItem* bubble = nullptr;
    // Only one scripted exchange runs at a time: a question typed while an answer is pending
    // is answered like any other text.
    if (entry && !(waitingChat && !isBot)) {
        bubble = SpawnBubble(mess, isBot, false);
        if (!isBot) {
            // Stays set until DeleteWaiting, which Send and ClearAllMess both call. Until then a
            // typed question takes the free-text branch.
            waitingChat = true;
            AddMessToDictionary(mess, false);
            if (ChatUI* chat = chatUI.Get(); chat && chat->question) chat->question->OnAsked(mess);
            Engine::Ref<ChatView> self(this);
            typing_ = Hold(Tween::DelayedCall(kTypingAfter, [self] {
                               if (self) self->ActiveTypingIcon();
                           }).SetLink(this));
        }
        SetPosition();
        // The answer is parked in members and not in the timer's lambda, so ClearAllMess can still
        // file it if the timer is cut. The speaker is flipped: a question from the child (isBot
        // false) gives an answer with isBot true.
        pendingAnswer_ = entry->Answer;
        pendingAnswerIsBot_ = !isBot;
        Engine::Ref<ChatView> self(this);
        answer_ = Hold(Tween::DelayedCall(kAnswerAfter, [self] {
                           ChatView* view = self.Get();
                           if (!view) return;
                           std::string answer = std::move(view->pendingAnswer_);
                           // Emptied before Send stores the text, so a later ClearAllMess finds
                           // nothing to file a second time.
                           view->pendingAnswer_.clear();
                           view->Send(answer, view->pendingAnswerIsBot_, true);
                       }).SetLink(this));
    } else {
        bubble = SpawnBubble(mess, isBot, false);
        if (bubble) {
            bubble->ShiftDown(true);
            if (auto* rt = UI::RectTransform::Of(bubble->gameObject()))
                Engine::Log::Info("Position " + std::to_string(rt->anchoredPosition().y));
        }
        SetPosition();
        Engine::Ref<ChatView> self(this);
        // Captures the text by value, since this runs after Receive has returned. The reply takes
        // the other side and is the one bubble here spawned with defaultText set.
        Keep(Tween::DelayedCall(kEchoAfter, [self, mess, isBot] {
                 ChatView* view = self.Get();
                 if (!view) return;
                 SoundManager::Instance()->PlaySound(ButtonType::message);
                 view->SpawnBubble(mess, !isBot, true);
                 view->Rebuild();
                 view->SetPosition();
             }).SetLink(this));
    }
    // The child saying goodbye is followed by an interstitial.
    if (!isBot && bubble && mess == kBye) {
        Engine::Ref<ChatItem> said(bubble);
        // Kept with the loose timers, so another accepted line or a cleared column before
        // kByeAdAfter is up cancels the ad.
        Keep(Tween::DelayedCall(kByeAdAfter, [said] {
                 if (said) said->CallInter();
             }).SetLink(this));
    }
    Rebuild();
}

// The indicator is an ordinary entry in items, so clearing the column removes it too. If the pool
// hands back the very object WaitingChatView still names, it is left alone, since recycling it
// would take away the new indicator.
void ChatView::ActiveTypingIcon() {
    ChatItem* typing = SpawnItem(prefabWaiting);
    if (!typing) return;
    // An earlier indicator goes, but the exchange it belonged to is not ended by that.
    if (ChatItem* earlier = WaitingChatView.Get(); earlier && earlier != typing) {
        std::erase_if(items, [earlier](const Engine::Ref<ChatItem>& i) { return i.Get() == earlier; });
        Recycle(earlier);
    }
    WaitingChatView = typing;
    typing->gameObject()->SetActive(true);
    if (status) status->SetActive(true);
    Rebuild();
    Engine::Ref<ChatView> self(this);
    Keep(Tween::DelayedCall(kTypingScrollAfter, [self] {
             if (self) self->SetPosition();
         }).SetLink(this));
}

// Does nothing when prev is true. Otherwise it ends the exchange even if the indicator never
// appeared, so the next scripted question is accepted again.
void ChatView::DeleteWaiting(bool prev) {
    if (prev) return;
    ChatItem* typing = WaitingChatView.Get();
    if (typing) {
        std::erase_if(items, [typing](const Engine::Ref<ChatItem>& i) { return i.Get() == typing; });
        Recycle(typing);
    }
    WaitingChatView = nullptr;
    waitingChat = false;
}

void ChatView::AddMessToDictionary(const std::string& mess, bool isBot) {
    ChatUI* chat = chatUI.Get();
    if (!chat) return;
    // The index operator creates an empty conversation the first time a character has a line to
    // store.
    chat->Conversations[chat->scaryCharacter].push_back({mess, isBot});
}

void ChatView::Send(const std::string& mess, bool isBot, bool playSound) {
    DeleteWaiting(false);
    answer_.Kill();
    // Without this an indicator could still appear below the answer that has just been shown.
    typing_.Kill();
    AddMessToDictionary(mess, isBot);
    if (playSound) SoundManager::Instance()->PlaySound(ButtonType::message);
    Engine::Log::Info("mess " + mess);
    ChatItem* bubble = SpawnBubble(mess, isBot, false);
    if (bubble && Utf8Text::Length(mess) >= ChatItem::kShortMessage) bubble->ShiftDown(true);
    Rebuild();
    SetPosition();
    if (status) status->SetActive(false);
}

void ChatView::AnswerNow(const std::string& answer, bool isBot) {
    // The conversation keeps the answer; the column is being emptied anyway.
    AddMessToDictionary(answer, isBot);
}

void ChatView::SendImage() {
    auto* picture = dynamic_cast<ChatImageUI*>(SpawnItem(prefabImage));
    if (!picture) return;
    // A picture that fails to set itself up leaves the list and returns to the pool before any
    // sound or scroll. One that succeeds lives only in the column, as the stored conversations
    // hold text alone.
    if (!picture->Init()) {
        std::erase_if(items, [picture](const Engine::Ref<ChatItem>& i) { return i.Get() == picture; });
        Recycle(picture);
        return;
    }
    SoundManager::Instance()->PlaySound(ButtonType::message);
    Rebuild();
    SetPosition();
    waitingImage = false;
}

// Scrolls to 0, the bottom, where the newest line is. The previous scroll is killed first so two
// tweens do not pull at the same position. With no scroll rect the action runs at once, so the
// caller's next step still happens.
void ChatView::SetPosition(std::function<void()> action) {
    scroll_.Kill();
    Engine::Ref<UI::ScrollRect> scroll = _scrollRect;
    if (!scroll) {
        if (action) action();
        return;
    }
    scroll_ = Hold(Tween::To([scroll] { return scroll ? scroll->verticalNormalizedPosition() : 0.0f; },
                             [scroll](float v) {
                                 if (scroll) scroll->SetVerticalNormalizedPosition(v);
                             },
                             0, kScrollSeconds)
                       .SetLink(this)
                       .SetUpdate(true));
    if (action) scroll_.OnComplete(std::move(action));
}

void ChatView::ClearAllMess() {
    // Must run while answer_ is still active, so it precedes the kills. If the chat closes between
    // question and answer, both lines are there on reopening. A second clear files nothing,
    // because the text is emptied right after.
    if (answer_.IsActive() && !pendingAnswer_.empty()) AnswerNow(pendingAnswer_, pendingAnswerIsBot_);
    pendingAnswer_.clear();
    answer_.Kill();
    typing_.Kill();
    KillOwnTweens();
    DeleteWaiting(false);
    if (status) status->SetActive(false);
    Engine::Log::Info("ClearAllMess " + std::to_string(items.size()));
    // Recycle leaves items unchanged, which keeps this loop valid, and it skips entries whose
    // object is already gone.
    for (auto it = items.rbegin(); it != items.rend(); ++it) Recycle(it->Get());
    items.clear();
}

// The column's timers are not ended here; the chat's showing and ClearAllMess take care of those.
void ChatView::OnDisable() { StopAllCoroutines(); }
