/*
 * Builds the row of chips from the script, leaving out questions found in the current character's
 * conversation, and puts in a reset button once no chip is active. Gen replaces the whole row;
 * between rebuilds chips are only deactivated, by a tap or by OnAsked, and each of these ends in a
 * recount. Init has to come before Gen, since without chatUI no question counts as asked.
 */
#include "chat/QuestionView.h"

#include "ads/AdsManager.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "chat/Utf8Text.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "pooling/GameobjectExtension.h"
#include "pooling/PoolManager.h"

void QuestionView::Init(::ChatUI* chat) {
    chatUI = chat;
    // A repeated Init finds the listener in place and adds no second one, so a press resets once.
    if (buttonResetChat && !buttonResetChat->HasSubcriber()) {
        Engine::Ref<QuestionView> self(this);
        buttonResetChat->AddListener(
            [self] {
                QuestionView* view = self.Get();
                if (!view) return;
                if (view->buttonResetChat) view->buttonResetChat->gameObject()->SetActive(false);
                view->ResetConversation();
                view->Gen();
            },
            true);
    }
}

void QuestionView::SetQAAsset(QuestionAndAnswerAsset* asset) {
    data = asset;
    if (scrollbar) scrollbar->SetHorizontalNormalizedPosition(0);
    Gen();
}

bool QuestionView::CheckQuestionIsExist(const std::string& text) {
    ::ChatUI* chat = chatUI.Get();
    if (!chat) return false;
    auto it = chat->Conversations.find(chat->scaryCharacter);
    if (it == chat->Conversations.end()) return false;
    // Both sides are trimmed, so " Hi " in the conversation matches "Hi" in the script; letter
    // case still counts. Lines of the character are passed over, even with the same text.
    const std::string wanted = Utf8Text::Trim(text);
    for (const ::ChatUI::TextChat& line : it->second)
        if (!line.IsBot && Utf8Text::Trim(line.Text) == wanted) return true;
    return false;
}

void QuestionView::ClearQuestionItem() {
    // The chips go back to the pool before the list is emptied; in the other order nothing would
    // be left to despawn and they would stay in the row.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (QuestionItemView* chip = it->Get()) PoolManager::Instance()->DespawnObject(chip->gameObject());
    items.clear();
}

void QuestionView::Gen() {
    ClearQuestionItem();
    // While buttonSpawn is set, CheckQuestionNumber returns early, so an old button would stay in
    // the row beside the new chips.
    DeleteButtonReset();
    if (data) {
        for (const auto& entry : data->dataList) {
            if (!entry || CheckQuestionIsExist(entry->Question)) continue;
            Engine::GameObject* go = PoolManager::Instance()->SpawnObject(questionItemView.get());
            auto* chip = go ? go->GetComponent<QuestionItemView>() : nullptr;
            if (!chip) continue;
            GameobjectExtension::SetParent(go, container ? container->gameObject() : gameObject());
            go->SetAsLastSibling();
            if (auto* rt = UI::RectTransform::Of(go)) rt->SetLocalScale({1, 1, 1});
            Engine::Ref<QuestionView> self(this);
            chip->Init(
                entry->Question,
                [self](const std::string& text, std::function<void()> done) {
                    if (self) self->SetMessage(text, std::move(done));
                },
                bgSprites, this);
            items.emplace_back(chip);
        }
    }
    // When every question has been asked the loop makes no chip, and this call brings the reset
    // button at once.
    CheckQuestionNumber();
}

// Counts active chips, not entries of items, because a used chip stays in the list until the next
// rebuild. With three chips of which two are hidden, active is 1 and nothing happens; hiding the
// third gives 0 and spawns the button. Further calls stop at buttonSpawn, so the row gets one
// button.
void QuestionView::CheckQuestionNumber() {
    int active = 0;
    for (const auto& chip : items)
        if (chip && chip->gameObject()->activeSelf()) ++active;
    // A character without questions has nothing to reset.
    if (active > 0 || buttonSpawn || !resetPrefab || !data || data->dataList.empty()) return;
    Engine::GameObject* go = PoolManager::Instance()->SpawnObject(resetPrefab.get());
    if (!go) return;
    GameobjectExtension::SetParent(go, container ? container->gameObject() : gameObject());
    go->SetAsLastSibling();
    if (auto* rt = UI::RectTransform::Of(go)) rt->SetLocalScale({1, 1, 1});
    buttonSpawn = go;
    if (auto* button = go->GetComponent<ButtonBase>()) {
        button->OnPress(this, &QuestionView::OnResetClick);
    }
}

void QuestionView::OnResetClick() {
    ::ChatUI* chat = chatUI.Get();
    ChatView* column = chat ? chat->ChatView() : nullptr;
    if (column && column->WaitingChat()) return;
    Engine::Ref<QuestionView> self(this);
    std::function<void()> done = [self] {
        QuestionView* view = self.Get();
        if (!view) return;
        view->DeleteButtonReset();
        // The conversation is emptied before Gen, which would otherwise find the old questions
        // there and leave their chips out.
        view->ResetConversation();
        if (::ChatUI* owner = view->ChatUI(); owner && owner->ChatView()) owner->ChatView()->ClearAllMess();
        view->Gen();
    };
    // Reset only while this showing of the chat lasts.
    AdsManager::instance->ShowAdUnit(chat ? chat->Showing().Bind(std::move(done)) : done, "reset_chat", nullptr, false);
}

void QuestionView::ResetConversation() {
    if (::ChatUI* chat = chatUI.Get()) chat->Conversations[chat->scaryCharacter].clear();
}

void QuestionView::DeleteButtonReset() {
    if (Engine::GameObject* go = buttonSpawn.Get()) PoolManager::Instance()->DespawnObject(go);
    // Cleared by hand, so the next recount can spawn a button whatever the pool does with the old
    // object.
    buttonSpawn = nullptr;
}

// Hides each chip whose trimmed text matches, so a question that stands twice in the script loses
// both chips. Text that matches none changes no chip.
void QuestionView::OnAsked(const std::string& text) {
    const std::string asked = Utf8Text::Trim(text);
    for (const auto& chip : items)
        if (chip && chip->question && Utf8Text::Trim(chip->question->text()) == asked)
            chip->gameObject()->SetActive(false);
    CheckQuestionNumber();
}

void QuestionView::SetMessage(const std::string&, std::function<void()> done) {
    // The event carries no text, so done has to put the question into the input before the send is
    // posted.
    if (done) done();
    EventDispatcher::Instance()->PostEvent(EventID::SendMessage);
}
