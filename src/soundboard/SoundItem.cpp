/*
 * Fills a tile from a catalogue entry and turns its taps into hub calls. A tap hands AdsManager a
 * callback that gives the sound to HUD, first as the current id, then as the scene to open. The
 * unlock path waits for the rewarded video, records the unlock and then enters that same tap path.
 */
#include "soundboard/SoundItem.h"

#include "ads/AdsManager.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

Nocturo::DataUser* User() {
    Nocturo::DataManager* manager = Nocturo::DataManager::Instance();
    return manager ? manager->GetData<Nocturo::DataUser>() : nullptr;
}

}  // namespace

void SoundItem::OnInit(std::shared_ptr<HorrorSoundData> data) {
    soundData = std::move(data);
    if (!soundData) return;
    index = soundData->Id;
    if (imgIcon) imgIcon->SetSprite(ContentSprite::Load(soundData->imageBackground));
    if (itemName) itemName->SetText(soundData->SoundName);
    Nocturo::DataUser* user = User();
    // Without user data the sound shows as locked.
    if (lockObj) lockObj->SetActive(!(user && user->IsSoundUnlock(soundData->Id)));
    // A pooled tile shows a clone one time and another sound the next.
    if (icon) icon->SetActive(!soundData->isClone);
}

void SoundItem::OnClickItemHandle() {
    Engine::Ref<SoundItem> self(this);
    AdsManager::instance->ShowAdUnit(
        [self] {
            // The tile may be gone by the time the ad step calls back. isClick is tested here and
            // not at the tap, so two pending callbacks still open one player.
            SoundItem* item = self.Get();
            if (!item || isClick || !item->soundData) return;
            isClick = true;
            if (HUD* hud = HUD::Instance()) {
                hud->UpdateCurrentSoundId(item->soundData->Id);
                hud->OpenSoundScene(item->soundData);
            }
        },
        "select_sound", nullptr, false);
}

void SoundItem::OnBtnUnlock() {
    Engine::Ref<SoundItem> self(this);
    AdsManager::instance->ShowRewardVideo(
        [self] {
            SoundItem* item = self.Get();
            if (!item) return;
            if (item->lockObj) item->lockObj->SetActive(false);
            if (Nocturo::DataUser* user = User(); user && item->soundData) user->UnlockSound(item->soundData);
            item->OnClickItemHandle();
        },
        "");
}
