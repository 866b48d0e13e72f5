#pragma once
// A door card of the door list: the door's picture and name, a padlock on doors the user has
// not unlocked. Picking a door (after the list's ad step) plays it on the knock-door screen
// and closes the list once its first frame is ready; a door not on disk yet shows the
// download notice instead. A locked door plays after a rewarded ad, and stays locked.
//
// One guard is shared by every card: after a pick no card reacts until the list opens again.

#include <memory>

#include "calls/pickers/ScaryItem.h"
#include "core/assets/KnockDoorData.h"
#include "platform/engine/Coroutine.h"

class KnockDoorLevelScreen;

class KnockDoorItem : public ScaryItem {
    ENGINE_TYPE("KnockDoorItem")
public:
    static inline bool isClick = false;

    std::shared_ptr<KnockDoorData> doorData;
    Engine::Ref<::KnockDoorLevelScreen> knockDoorLevelScreen;

    ::KnockDoorLevelScreen* KnockDoorGroup() const;

    virtual void OnInit(std::shared_ptr<KnockDoorData> data, ::KnockDoorLevelScreen* list);
    void OnClickItemHandle() override;
    void OnBtnUnlock() override;

private:
    Engine::IEnumerator SelectDoor();
};
