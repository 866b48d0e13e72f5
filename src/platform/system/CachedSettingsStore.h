#pragma once
// The in-memory half of every settings store: the cached values plus the list of keys changed
// since the last save. Stores with a disk behind them implement Persist().

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/system/ISettingsStore.h"

namespace Engine::System {

using SettingValue = std::variant<int, std::string>;

class CachedSettingsStore : public ISettingsStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    // Keys changed since the last successful save (tests and diagnostics).
    size_t PendingChangeCount() const { return pending_.size() + (clearAll_ ? 1 : 0); }
    const std::map<std::string, SettingValue, std::less<>>& Values() const { return values_; }

protected:
    // One change: a new value, or std::nullopt for a deleted key.
    using Changes = std::map<std::string, std::optional<SettingValue>, std::less<>>;
    // Makes the changes durable, all or nothing. clearAll means every stored key goes first.
    virtual bool Persist(bool clearAll, const Changes& changes) = 0;
    // Replaces the cache with values read from disk, without marking anything changed.
    void LoadValues(std::map<std::string, SettingValue, std::less<>> values);

private:
    void Put(std::string_view key, SettingValue value);

    std::map<std::string, SettingValue, std::less<>> values_;
    Changes pending_;
    bool clearAll_ = false;
};

}  // namespace Engine::System
