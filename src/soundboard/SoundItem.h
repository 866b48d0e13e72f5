#pragma once
// A round tile of the sound list: the sound's picture and name, a padlock on sounds the user
// has not unlocked. A pick (after the list's ad steps) opens the player on the sound; a locked
// sound is unlocked for good by a rewarded ad and then opens. One guard is shared by every
// tile: after a pick no tile reacts until the list opens again.

#include <memory>

#include "calls/pickers/ScaryItem.h"
#include "core/assets/HorrorSoundData.h"

class SoundItem : public ScaryItem {
    ENGINE_TYPE("SoundItem")
public:
    static inline bool isClick = false;

    std::shared_ptr<HorrorSoundData> soundData;

    virtual void OnInit(std::shared_ptr<HorrorSoundData> data);
    void OnClickItemHandle() override;
    void OnBtnUnlock() override;
};
