/*
 * Serves settings from an in-memory map and journals what differs from disk. Reads look only at
 * the cached values; setters and deletions change the cache and record the same change per key, so
 * a later one replaces an earlier one. Saving hands the journal to the derived store's Persist and
 * forgets it only on success.
 */
#include "platform/system/CachedSettingsStore.h"

namespace Engine::System {

int CachedSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return defaultValue;
}

std::string CachedSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    return std::string(defaultValue);
}

void CachedSettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }

void CachedSettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void CachedSettingsStore::Put(std::string_view key, SettingValue value) {
    auto it = values_.find(key);
    // Rewriting an equal value leaves nothing to save. The variant comparison includes the type,
    // so int 1 replaced by string "1" still counts as a change.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

bool CachedSettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void CachedSettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending changes are moot once everything goes; keys set afterwards collect in pending_
// and are written after the wipe.
void CachedSettingsStore::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearAll_ = true;
}

bool CachedSettingsStore::Save() {
    if (!clearAll_ && pending_.empty()) return true;
    if (!Persist(clearAll_, pending_)) return false;
    pending_.clear();
    clearAll_ = false;
    return true;
}

void CachedSettingsStore::LoadValues(std::map<std::string, SettingValue, std::less<>> values) {
    values_ = std::move(values);
    pending_.clear();
    clearAll_ = false;
}

}  // namespace Engine::System
