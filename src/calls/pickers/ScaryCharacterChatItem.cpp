/*
 * Fits the shared row logic to a layout where every part hangs on one card, and turns a pick into
 * an opened chat. The overridden getters feed the base class's component lookup, OnInit then fills
 * those parts, and a pick runs one more ad step before the HUD changes screen.
 */
#include "calls/pickers/ScaryCharacterChatItem.h"

#include <functional>

#include "ui/UIBase.h"

#include "ads/AdsManager.h"
#include "platform/engine/Service.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"
#include "ui/HubFeatures.h"

Engine::GameObject* ScaryCharacterChatItem::Card() const {
    return gameObject()->childCount() > 0 ? gameObject()->GetChild(0) : nullptr;
}

UI::Text* ScaryCharacterChatItem::GetTextName() {
    Engine::GameObject* name = Child(Card(), "Name");
    return name ? name->GetComponent<UI::Text>() : nullptr;
}

Engine::GameObject* ScaryCharacterChatItem::GetLockObj() { return Child(Card(), "btnLock"); }

UI::Image* ScaryCharacterChatItem::GetImageIcon() {
    Engine::GameObject* avatar = Child(Card(), "Avatar");
    return avatar ? avatar->GetComponent<UI::Image>() : nullptr;
}

// The card itself serves as the icon, so the base OnInit activates the whole card and looks for
// "Badge" directly under it.
Engine::GameObject* ScaryCharacterChatItem::GetIcon() { return Card(); }

void ScaryCharacterChatItem::OnInit(std::shared_ptr<CharacterConfig> data) {
    // The base call sets config and the square icon; the round picture must come after it or it
    // would be overwritten.
    ScaryCharacterItem::OnInit(data);
    if (!config) return;
    scaryCharacter = config->scaryCharacter;
    if (imgIcon) imgIcon->SetSprite(ContentSprite::Load(config->roundIcon));
}

void ScaryCharacterChatItem::OnClickItemHandle() {
    // The row may be gone by the time the ad step ends, so the callback checks the reference
    // before using it.
    Engine::Ref<ScaryCharacterChatItem> self(this);
    std::function<void()> done = [self] {
        ScaryCharacterChatItem* item = self.Get();
        if (!item) return;
        if (auto* mrec = Engine::Service<ICollapsibleMrec>::TryGet()) mrec->Show();
        if (HUD* hud = HUD::Instance()) hud->OpenChatScene(item->scaryCharacter, ChatOpenFrom::SelectChat);
    };
    UIBase* list = List();
    AdsManager::instance->ShowAdUnit(list ? list->Showing().Bind(std::move(done)) : std::move(done), "chat_select",
                                     nullptr, false);
}
