#pragma once
// The game-data manager: finds the content catalogues by type and keeps the persisted data
// blocks (the user save). It survives scene changes, loads every block when it is set up
// (making the defaults of a block that was never saved) and saves every block when the app
// goes to the background or quits.
//
// A block is stored as compact JSON, as UTF-8, as standard Base64, under its key; the store is
// flushed at once. A stored value that cannot be decoded is kept as it was (text or number)
// under the key + ".corrupt." + a number, reported, and removed, so the block starts over with
// its defaults; the last few corrupt values are kept.

#include <memory>
#include <string>
#include <vector>

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/framework/MonoSingleton.h"
#include "platform/engine/Engine.h"
#include "platform/system/Json.h"
#include "platform/system/Result.h"

namespace Nocturo {

class DataManager : public MonoSingleton<DataManager> {
    ENGINE_TYPE("Nocturo.DataManager")
public:
    // Set by the scene that holds the manager.
    std::vector<Engine::Ref<GameAsset>> assetsList;
    std::vector<Engine::Ref<Tobrin::GameData>> gameDatasList;

    void Initiate() override;

    // The first catalogue of exactly type T, or null.
    template <class T>
    T* GetAsset() {
        return FindByType<T>(assetsList, "Missing ScriptableObject: {0}");
    }
    // The first data block of exactly type T, or null.
    template <class T>
    T* GetData() {
        return FindByType<T>(gameDatasList, "Missing GameData: {0}");
    }

    template <class T>
    void SaveData(const std::string& key, const T& userSaveData) {
        WriteEncoded(key, Engine::System::JsonText::Dump(Engine::System::Json(userSaveData)));
    }
    // The record stored under key, or null when there is none or it cannot be decoded.
    template <class T>
    std::shared_ptr<T> LoadData(const std::string& key) {
        Engine::System::Result<Engine::System::Json> json = ReadEncoded(key);
        if (!json) return nullptr;
        try {
            return std::make_shared<T>(json.value().template get<T>());
        } catch (const std::exception& error) {
            SetAsideCorrupt(key, error.what());
            return nullptr;
        }
    }
    bool HasData(const std::string& key) const;

    void LoadAllData();
    void SaveAllData();
    void DeleteAllData();

    // How many corrupt values of one key are kept.
    static constexpr int kCorruptBackups = 3;
    // The key under which the number-th kept undecodable value is kept (1: the oldest).
    static std::string CorruptKey(const std::string& key, int number);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    template <class T, class Base>
    static T* FindByType(const std::vector<Engine::Ref<Base>>& list, std::string_view missingLine) {
        for (const Engine::Ref<Base>& slot : list) {
            Base* item = slot.Get();
            if (!item) {
                Engine::Log::Error(missingLine, T::kTypeName);
                return nullptr;
            }
            if (item->GetTypeName() == T::kTypeName) return static_cast<T*>(item);
        }
        return nullptr;
    }

    void WriteEncoded(const std::string& key, const std::string& json);
    // The stored JSON under key: fails quietly when the key is missing or empty, and sets a
    // value that is not Base64, UTF-8 and JSON aside.
    Engine::System::Result<Engine::System::Json> ReadEncoded(const std::string& key);
    void SetAsideCorrupt(const std::string& key, const std::string& why);
};

}  // namespace Nocturo
