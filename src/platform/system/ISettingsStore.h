#pragma once
// The key-value settings store of the app: integers and strings by key. Reads and writes work
// on an in-memory copy; Save() makes every change since the last save durable at once.

#include <string>
#include <string_view>

namespace Engine::System {

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    // A key that is missing, or holds the other type, reads as the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the changes since the last save; false (and an error in the log) when they could
    // not be written, in which case they stay pending for the next save.
    virtual bool Save() = 0;
};

}  // namespace Engine::System
