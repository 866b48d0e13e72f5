/*
 * Holds the user's record in memory and passes it to the data manager under the block's type name.
 * Changes go through Record(), which makes a record on demand, while queries leave a missing
 * record missing and answer false or null. List membership is decided by entry id through Holds(),
 * so a catalogue object matches a separate object that was read back from storage.
 */
#include "core/data/DataUser.h"

#include <algorithm>

#include "core/assets/HorrorSoundAsset.h"
#include "core/assets/KnockDoorAsset.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/assets/SettingsAccess.h"
#include "core/data/DataManager.h"

namespace Nocturo {
namespace {

// Null entries are skipped, so key may dereference its argument freely.
template <class Entry, class Key>
bool Holds(const std::vector<std::shared_ptr<Entry>>& list, Key key) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry && key(*entry); });
}

// Appends the entry unless the list already holds one with the same id.
template <class Entry, class Id>
void AddOnce(std::vector<std::shared_ptr<Entry>>& list, const std::shared_ptr<Entry>& entry, Id id) {
    // A null entry adds nothing, though the unlock methods still save afterwards.
    if (!entry) return;
    if (!Holds(list, [&](const Entry& held) { return id(held) == id(*entry); })) list.push_back(entry);
}

// Picks the entries a new user starts with: not locked and with an id of 0 or more. They are
// shared with the catalogue, not copied, and a null catalogue gives an empty list.
template <class Entry, class Asset, class Id>
std::vector<std::shared_ptr<Entry>> Unlocked(const Asset* asset, Id id) {
    std::vector<std::shared_ptr<Entry>> out;
    if (!asset) return out;
    for (const auto& entry : asset->dataList)
        if (entry && !entry->isLocked && id(*entry) >= 0) out.push_back(entry);
    return out;
}

template <class Entry>
void DropEmpty(std::vector<std::shared_ptr<Entry>>& list) {
    std::erase(list, nullptr);
}

const auto kCharacterIndex = [](const CharacterConfig& c) { return c.index; };
const auto kSoundId = [](const HorrorSoundData& s) { return s.Id; };
const auto kDoorId = [](const KnockDoorData& d) { return d.Id; };
const auto kSelfieIndex = [](const Selfie& s) { return s.index; };
const auto kVideoIndex = [](const VideoData& v) { return v.index; };

}  // namespace

// The record made here has only the struct's defaults; the entries that start unlocked are filled
// in by NewData alone.
DataSaveUser& DataUser::Record() {
    if (!dataSave) dataSave = std::make_shared<DataSaveUser>();
    return *dataSave;
}

void DataUser::NewData() {
    auto record = std::make_shared<DataSaveUser>();
    record->startTime = SettingsAccess::LocalNow();
    // The text is what survives a restart, because startTime is not among the stored fields.
    record->startTimeString = DefaultDateTimeText(record->startTime);
    DataManager* manager = DataManager::Instance();
    record->characterConfig = Unlocked<CharacterConfig>(manager->GetAsset<ScaryCharacterAsset>(), kCharacterIndex);
    record->soundData = Unlocked<HorrorSoundData>(manager->GetAsset<HorrorSoundAsset>(), kSoundId);
    record->allDoors = Unlocked<KnockDoorData>(manager->GetAsset<KnockDoorAsset>(), kDoorId);
    // The finished record replaces the old one in a single step, and must be in place before
    // SaveData, which writes whatever dataSave holds.
    dataSave = std::move(record);
    SaveData();
}

void DataUser::SaveData() {
    // Without a record nothing is written, so a stored value is not overwritten by defaults.
    if (dataSave) DataManager::Instance()->SaveData(GetName(), *dataSave);
}

void DataUser::LoadData() {
    // This replaces the record even when loading fails: dataSave is then null and changes not yet
    // saved are gone.
    dataSave = DataManager::Instance()->LoadData<DataSaveUser>(GetName());
    if (!dataSave) return;
    // A stored list may hold null entries; nothing downstream expects them.
    DropEmpty(dataSave->listVideoWatchedFizzbop);
    DropEmpty(dataSave->characterConfig);
    DropEmpty(dataSave->soundData);
    DropEmpty(dataSave->allDoors);
    DropEmpty(dataSave->selfies);
}

void DataUser::AddDoorToFavorite(const KnockDoorData& knockDoorData) {
    if (!IsExistDoor(knockDoorData)) Record().favoriteDoors.push_back(knockDoorData.Id);
}

// Searches the favourites, not the unlocked doors; IsDoorUnlock answers for those.
bool DataUser::IsExistDoor(const KnockDoorData& doorData) const {
    if (!dataSave) return false;
    const auto& favourites = dataSave->favoriteDoors;
    return std::find(favourites.begin(), favourites.end(), doorData.Id) != favourites.end();
}

// Both arguments are plain ints with the time first, so a swapped call still compiles: (3, 1)
// stores time 3 and app 1.
void DataUser::SetUpUIAndTimeId(int timeID, int appId) {
    Record().currentAppId = appId;
    Record().currentTimeId = timeID;
    SaveData();
}

void DataUser::UnlockCharacter(const std::shared_ptr<CharacterConfig>& character) {
    AddOnce(Record().characterConfig, character, kCharacterIndex);
    SaveData();
}

bool DataUser::IsCharacterUnlock(int id) const {
    return dataSave && Holds(dataSave->characterConfig, [&](const CharacterConfig& c) { return c.index == id; });
}

// Hands back the caller's own object, not the saved one, so its fields may differ from those in
// the save.
std::shared_ptr<CharacterConfig> DataUser::GetCharacterConfig(
    const std::shared_ptr<CharacterConfig>& characterConfig) const {
    return characterConfig && IsCharacterUnlock(characterConfig->index) ? characterConfig : nullptr;
}

void DataUser::UnlockSound(const std::shared_ptr<HorrorSoundData>& soundData) {
    AddOnce(Record().soundData, soundData, kSoundId);
    SaveData();
}

bool DataUser::IsSoundUnlock(int id) const {
    return dataSave && Holds(dataSave->soundData, [&](const HorrorSoundData& s) { return s.Id == id; });
}

bool DataUser::IsDoorUnlock(int id) const {
    return dataSave && Holds(dataSave->allDoors, [&](const KnockDoorData& d) { return d.Id == id; });
}

void DataUser::UnlockSelfieImage(const std::shared_ptr<Selfie>& selfie) {
    Engine::Log::Error("UnlockSelfieImage");
    AddOnce(Record().selfies, selfie, kSelfieIndex);
    SaveData();
}

bool DataUser::IsSelfieUnlock(int id) const {
    return dataSave && Holds(dataSave->selfies, [&](const Selfie& s) { return s.index == id; });
}

void DataUser::WatchedVideoFizzbop(const std::shared_ptr<VideoData>& video) {
    AddOnce(Record().listVideoWatchedFizzbop, video, kVideoIndex);
    SaveData();
}

std::shared_ptr<VideoData> DataUser::GetVideoFizzbop(const std::shared_ptr<VideoData>& video) const {
    return video && IsVideoWatched(video->index) ? video : nullptr;
}

bool DataUser::IsVideoWatched(int id) const {
    return dataSave && Holds(dataSave->listVideoWatchedFizzbop, [&](const VideoData& v) { return v.index == id; });
}

void DataUser::SetNoAd(bool isNoAd) {
    Record().isNoAd = isNoAd;
    SaveData();
}

void DataUser::SetMusic(bool isOn) {
    Record().isMusicOn = isOn;
    // The record already has the new value here, so a handler that calls HasMusic sees it. The
    // test is needed because calling an empty std::function throws.
    if (MusicSwitch) MusicSwitch(isOn);
    SaveData();
}

void DataUser::SetSound(bool isOn) {
    Record().isSoundOn = isOn;
    if (SoundSwitch) SoundSwitch(isOn);
    SaveData();
}

void DataUser::SetVibration(bool isOn) {
    Record().isVibrationOn = isOn;
    if (VibrationSwitch) VibrationSwitch(isOn);
    SaveData();
}

}  // namespace Nocturo
