#include "core/data/DataManager.h"

#include "core/assets/SettingsAccess.h"
#include "platform/system/Base64.h"

#include <string>

namespace Nocturo {

void DataManager::Initiate() {
    Engine::DontDestroyOnLoad(gameObject());
    for (const Engine::Ref<Tobrin::GameData>& slot : gameDatasList) {
        Tobrin::GameData* block = slot.Get();
        if (!block) continue;
        block->LoadData();
        if (!block->HasData()) {
            block->NewData();
        } else if (block->HasUpdateData()) {
            block->UpdateData();
            Engine::Log::Error("{0} has Update!!", block->GetName());
        }
        block->Initiate();
    }
}

bool DataManager::HasData(const std::string& key) const { return SettingsAccess::Store().HasKey(key); }

void DataManager::WriteEncoded(const std::string& key, const std::string& json) {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    store.SetString(key, Engine::System::Base64::Encode(json));
    store.Save();
}

Engine::System::Result<Engine::System::Json> DataManager::ReadEncoded(const std::string& key) {
    using R = Engine::System::Result<Engine::System::Json>;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    if (!store.HasKey(key)) return R::Fail("no value");
    const std::string stored = store.GetString(key);
    if (stored.empty()) {
        SetAsideCorrupt(key, "the stored value is empty");
        return R::Fail("empty");
    }
    Engine::System::Result<std::string> bytes = Engine::System::Base64::Decode(stored);
    if (!bytes) {
        SetAsideCorrupt(key, "not Base64: " + bytes.error());
        return R::Fail(bytes.error());
    }
    // The parser refuses text that is not UTF-8, so this one check covers both.
    Engine::System::Result<Engine::System::Json> json = Engine::System::JsonText::Parse(bytes.value());
    if (!json) {
        SetAsideCorrupt(key, "not UTF-8 JSON: " + json.error());
        return json;
    }
    return json;
}

namespace {

// Whether the store holds text under key (it reads the other type as the default).
bool HoldsText(const Engine::System::ISettingsStore& store, const std::string& key) {
    return store.GetString(key, "a") == store.GetString(key, "b");
}

// Copies the value under from to to as it is, text or number.
void CopyValue(Engine::System::ISettingsStore& store, const std::string& from, const std::string& to) {
    if (HoldsText(store, from)) store.SetString(to, store.GetString(from));
    else store.SetInt(to, store.GetInt(from));
}

}  // namespace

std::string DataManager::CorruptKey(const std::string& key, int number) {
    return key + ".corrupt." + std::to_string(number);
}

void DataManager::SetAsideCorrupt(const std::string& key, const std::string& why) {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // Every corrupt value is kept, under the first free number; once all are taken the
    // oldest goes, so a save that keeps breaking never fills the store.
    int number = 1;
    while (number <= kCorruptBackups && store.HasKey(CorruptKey(key, number))) ++number;
    if (number > kCorruptBackups) {
        for (int n = 1; n < kCorruptBackups; ++n) CopyValue(store, CorruptKey(key, n + 1), CorruptKey(key, n));
        number = kCorruptBackups;
    }
    const std::string backup = CorruptKey(key, number);
    CopyValue(store, key, backup);
    store.DeleteKey(key);
    store.Save();
    Engine::Log::Error("The stored {0} could not be read ({1}); it is kept under {2} and the defaults are used", key,
                       why, backup);
}

void DataManager::LoadAllData() {
    for (const Engine::Ref<Tobrin::GameData>& slot : gameDatasList)
        if (Tobrin::GameData* block = slot.Get()) block->LoadData();
}

void DataManager::SaveAllData() {
    for (const Engine::Ref<Tobrin::GameData>& slot : gameDatasList)
        if (Tobrin::GameData* block = slot.Get()) block->SaveData();
}

void DataManager::DeleteAllData() {
    for (const Engine::Ref<Tobrin::GameData>& slot : gameDatasList)
        if (Tobrin::GameData* block = slot.Get()) block->NewData();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

void DataManager::OnApplicationQuit() {
    // Saved before the slot is cleared, so the blocks still reach this manager.
    SaveAllData();
    MonoSingleton<DataManager>::OnApplicationQuit();
}

}  // namespace Nocturo
