#include "calls/pickers/ScaryCharacterItem.h"

#include "ui/UIBase.h"

#include "ads/AdsManager.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "platform/engine/GameObject.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

Nocturo::DataUser* User() {
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    return manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
}

}  // namespace

bool ScaryCharacterItem::IsUnlocked(int characterIndex) {
    Nocturo::DataUser* user = User();
    return user && user->IsCharacterUnlock(characterIndex);
}

void ScaryCharacterItem::OnInit(std::shared_ptr<CharacterConfig> data) {
    config = std::move(data);
    if (!config) return;
    index = config->index;
    if (imgIcon) imgIcon->SetSprite(ContentSprite::Load(config->icon));
    if (itemName) itemName->SetText(config->nameCharacter);
    if (lockObj) lockObj->SetActive(!IsUnlocked(index));
    // A clone's row keeps its picture, its name and its lock; only the badge frame behind the
    // picture goes. (Hiding the whole icon left the chat list a blank row that took taps, and
    // the call list a row without a picture.)
    if (icon) {
        icon->SetActive(true);
        if (Engine::GameObject* badge = icon->Find("Badge")) badge->SetActive(!config->isClone);
    }
}

void ScaryCharacterItem::OnClickItemHandle() {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    hud->UpdateCharacterId(index);
    hud->OpenRequestScene();
}

void ScaryCharacterItem::OnBtnUnlock() {
    Engine::Ref<ScaryCharacterItem> self(this);
    AdsManager::instance->ShowRewardVideo(
        [self] {
            ScaryCharacterItem* item = self.Get();
            if (!item) return;
            if (item->lockObj) item->lockObj->SetActive(false);
            if (Nocturo::DataUser* user = User(); user && item->config) user->UnlockCharacter(item->config);
            // Goes on as a pick, once, unless another pick is already under way.
            if (UIBase* list = item->List(); list && !list->ClaimStarter()) return;
            item->OnClickItemHandle();
        },
        "");
}
