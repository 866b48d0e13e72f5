#pragma once
// The user save as a data block: every change is written at once, except a new favourite door,
// which waits for the next save. Unlocks match entries by their id, so entries read back from
// storage are recognised and the save never holds the same id twice.

#include <functional>
#include <memory>

#include "core/data/DataSaveUser.h"
#include "core/data/GameData.h"

namespace Nocturo {

class DataUser : public Tobrin::GameData {
    ENGINE_TYPE("Nocturo.DataUser")
public:
    // Set by the audio manager: SetMusic hands it the new switch before saving.
    static inline std::function<void(bool)> MusicSwitch;
    // Set by the main scene: SetSound and SetVibration hand the players and the vibration
    // their new switch.
    static inline std::function<void(bool)> SoundSwitch;
    static inline std::function<void(bool)> VibrationSwitch;

    DataSaveUser* DataSave() const { return dataSave.get(); }
    void DataSave(std::shared_ptr<DataSaveUser> value) { dataSave = std::move(value); }

    void NewData() override;
    void SaveData() override;
    void LoadData() override;

    virtual void AddDoorToFavorite(const KnockDoorData& knockDoorData);
    virtual bool IsExistDoor(const KnockDoorData& doorData) const;

    void SetUpUIAndTimeId(int timeID, int appId);

    void UnlockCharacter(const std::shared_ptr<CharacterConfig>& character);
    bool IsCharacterUnlock(int id) const;
    // The argument when the save holds a character with its index, else null.
    std::shared_ptr<CharacterConfig> GetCharacterConfig(const std::shared_ptr<CharacterConfig>& characterConfig) const;

    void UnlockSound(const std::shared_ptr<HorrorSoundData>& soundData);
    bool IsSoundUnlock(int id) const;
    bool IsDoorUnlock(int id) const;

    void UnlockSelfieImage(const std::shared_ptr<Selfie>& selfie);
    bool IsSelfieUnlock(int id) const;

    void WatchedVideoFizzbop(const std::shared_ptr<VideoData>& video);
    // The argument when the save holds a watched video with its index, else null.
    std::shared_ptr<VideoData> GetVideoFizzbop(const std::shared_ptr<VideoData>& video) const;
    bool IsVideoWatched(int id) const;

    bool HasNoAd() const { return dataSave && dataSave->isNoAd; }
    void SetNoAd(bool isNoAd);
    bool HasMusic() const { return dataSave && dataSave->isMusicOn; }
    void SetMusic(bool isOn);
    bool HasSound() const { return dataSave && dataSave->isSoundOn; }
    void SetSound(bool isOn);
    bool HasVibration() const { return dataSave && dataSave->isVibrationOn; }
    void SetVibration(bool isOn);

private:
    // The record to change; a fresh default one when none is loaded yet, so no caller meets null.
    DataSaveUser& Record();

    std::shared_ptr<DataSaveUser> dataSave;
};

}  // namespace Nocturo
