#include "knockdoor/KnockDoorItem.h"

#include "ads/AdsManager.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "knockdoor/DoorAds.h"
#include "knockdoor/KnockDoorLevelScreen.h"
#include "knockdoor/KnockDoorScreen.h"
#include "knockdoor/KnockDoorVideo.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

::KnockDoorLevelScreen* KnockDoorItem::KnockDoorGroup() const { return knockDoorLevelScreen.Get(); }

void KnockDoorItem::OnInit(std::shared_ptr<KnockDoorData> data, ::KnockDoorLevelScreen* list) {
    doorData = std::move(data);
    knockDoorLevelScreen = list;
    if (!doorData) return;
    index = doorData->Id;
    if (imgIcon) imgIcon->SetSprite(ContentSprite::Load(doorData->imageBackground));
    if (itemName) itemName->SetText(doorData->DoorName);
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    Nocturo::DataUser* user = manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
    if (lockObj) lockObj->SetActive(!(user && user->IsDoorUnlock(doorData->Id)));
    // A pooled card shows a clone one time and another door the next.
    if (icon) icon->SetActive(!doorData->isClone);
}

void KnockDoorItem::OnClickItemHandle() {
    if (isClick) return;
    isClick = true;
    if (!doorData || !KnockDoorVideo::IsPlayable(*doorData)) {
        if (HUD* hud = HUD::Instance()) hud->ShowDownloadWaiting();
        isClick = false;
        // The user stays on the list: the next tap picks again.
        GiveBackPick();
        return;
    }
    DoorAds::ShowCollapsibleMrec();
    // Part of the list's showing: closing the list ends it.
    if (::KnockDoorLevelScreen* list = knockDoorLevelScreen.Get()) list->Showing().StartCoroutine(*this, SelectDoor());
}

Engine::IEnumerator KnockDoorItem::SelectDoor() {
    ::KnockDoorLevelScreen* list = knockDoorLevelScreen.Get();
    KnockDoorScreen* screen = list ? list->knockDoorScreen.Get() : nullptr;
    if (!screen) co_return;
    screen->SetDoor(doorData);
    // A door whose video breaks sends the screen home, which closes the list itself.
    co_await Engine::WaitUntil([this] {
        ::KnockDoorLevelScreen* owner = knockDoorLevelScreen.Get();
        KnockDoorScreen* door = owner ? owner->knockDoorScreen.Get() : nullptr;
        return !owner || !owner->isShowing || !door || door->IsReady();
    });
    if (::KnockDoorLevelScreen* owner = knockDoorLevelScreen.Get(); owner && owner->isShowing) owner->Close();
}

void KnockDoorItem::OnBtnUnlock() {
    Engine::Ref<KnockDoorItem> self(this);
    AdsManager::instance->ShowRewardVideo(
        [self] {
            if (KnockDoorItem* item = self.Get()) item->OnClickItemHandle();
        },
        "");
}
