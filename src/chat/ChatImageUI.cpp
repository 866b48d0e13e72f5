/*
 * Fills a chat row with a selfie and handles the taps on it. Init draws a selfie, remembers its
 * index for the next draw and covers it if it is locked. A tap on the open picture goes through an
 * ad step bound to the chat's showing, while the unlock goes through a rewarded ad whose result is
 * kept even if the chat has closed. Both paths end in OnClickHandle, which passes the sprite to
 * the chat.
 */
#include "chat/ChatImageUI.h"

#include <functional>
#include <vector>

#include "ads/AdsManager.h"
#include "chat/ChatUI.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/SelfieAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

ChatUI* ChatOfHub() {
    HUD* hud = HUD::Instance();
    return hud ? dynamic_cast<ChatUI*>(hud->Chat.Get()) : nullptr;
}

// The chat's showing keeps the answer: a picture left behind opens nothing.
std::function<void()> WhileShown(std::function<void()> action) {
    // With no chat to bind to, the action is returned as it is and runs unconditionally.
    ChatUI* chat = ChatOfHub();
    return chat ? chat->Showing().Bind(std::move(action)) : action;
}

Nocturo::DataUser* User() {
    auto* manager = Nocturo::DataManager::Instance();
    return manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
}

}  // namespace

std::shared_ptr<Selfie> ChatImageUI::Draw() {
    SelfieAsset* selfies = ContentCatalogues::Selfies();
    if (!selfies) return nullptr;
    std::vector<std::shared_ptr<Selfie>> others, all;
    // With indexes 0, 1 and 2 and 1 shown last, others holds 0 and 2. Empty entries are left out
    // of both lists.
    for (const auto& selfie : selfies->dataList) {
        if (!selfie) continue;
        all.push_back(selfie);
        if (selfie->index != currentDataIndex) others.push_back(selfie);
    }
    // Drawing among the others is the same as drawing again until the index differs, and it
    // ends however few pictures there are.
    const std::vector<std::shared_ptr<Selfie>>& from = others.empty() ? all : others;
    if (from.empty()) return nullptr;
    return from[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(from.size())))];
}

bool ChatImageUI::Init() {
    isBot = true;
    data = Draw();
    if (!data) {
        Engine::Log::Warning("The chat has no selfie to send");
        return false;
    }
    // Static, so it is shared by all picture rows: the next row's draw avoids this one.
    currentDataIndex = data->index;
    if (imageMessage) imageMessage->SetSprite(ContentSprite::Load(data->selfieImage));
    Nocturo::DataUser* user = User();
    // When there is no user data to ask, a locked selfie stays covered.
    bool locked = data->isLocked && !(user && user->IsSelfieUnlock(data->index));
    if (blurMask) blurMask->SetActive(locked);
    gameObject()->SetActive(true);
    return true;
}

void ChatImageUI::OnClick() {
    // The row can be destroyed while the ad is up, so the callback holds a Ref and tests it.
    Engine::Ref<ChatImageUI> self(this);
    AdsManager::instance->ShowAdUnit(WhileShown([self] {
                                         if (self) self->OnClickHandle();
                                     }),
                                     "view_chat_image", nullptr, false);
}

void ChatImageUI::OnUnlockClick() {
    Engine::Ref<ChatImageUI> self(this);
    // The reward is the child's for good, even when the chat has been left meanwhile.
    AdsManager::instance->ShowRewardVideo(
        [self] {
            ChatImageUI* item = self.Get();
            if (!item) return;
            if (item->blurMask) item->blurMask->SetActive(false);
            if (Nocturo::DataUser* user = User(); user && item->data) user->UnlockSelfieImage(item->data);
            ChatUI* chat = ChatOfHub();
            // Opens the picture directly, without the ad step of OnClick, since an ad has just
            // been watched.
            if (chat && chat->isShowing) item->OnClickHandle();
        },
        "");
}

void ChatImageUI::OnClickHandle() {
    ChatUI* chat = ChatOfHub();
    if (chat && imageMessage) chat->ImageButtonOnClick(imageMessage->sprite());
}
