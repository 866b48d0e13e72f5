#pragma once
// The user save: switches, the call form's last choices and what the user has unlocked,
// marked as favourite or watched. Entries are shared with the catalogues during a run; the
// stored form writes each entry whole. startTime is kept in memory only.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/CharacterConfig.h"
#include "core/assets/HorrorSoundData.h"
#include "core/assets/KnockDoorData.h"
#include "core/assets/Selfie.h"
#include "core/assets/VideoData.h"
#include "platform/system/Json.h"

namespace Nocturo {

struct DataSaveUser {
    bool isNoAd = false;
    std::chrono::system_clock::time_point startTime{};
    std::string startTimeString;
    bool isVibrationOn = true;
    bool isMusicOn = true;
    bool isSoundOn = true;
    int currentAppId = 0;
    int currentTimeId = 0;
    std::vector<std::shared_ptr<VideoData>> listVideoWatchedFizzbop;
    std::vector<std::shared_ptr<CharacterConfig>> characterConfig;
    std::vector<std::shared_ptr<HorrorSoundData>> soundData;
    std::vector<std::shared_ptr<KnockDoorData>> allDoors;
    std::vector<int> favoriteDoors;
    std::vector<std::shared_ptr<Selfie>> selfies;
};
ENGINE_JSON_FIELDS(DataSaveUser, isNoAd, startTimeString, isVibrationOn, isMusicOn, isSoundOn, currentAppId,
                   currentTimeId, listVideoWatchedFizzbop, characterConfig, soundData, allDoors, favoriteDoors, selfies)

// A moment as the device's default date-time text ("12/22/2026 9:05:03 PM").
std::string DefaultDateTimeText(std::chrono::system_clock::time_point moment);

}  // namespace Nocturo
