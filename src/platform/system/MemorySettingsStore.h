#pragma once
// A settings store that lives only in memory: for tests and for runs that must not touch the
// disk. Every Save() call succeeds and is counted, with or without changes.

#include "platform/system/CachedSettingsStore.h"

namespace Engine::System {

class MemorySettingsStore : public CachedSettingsStore {
public:
    bool Save() override {
        ++saveCount_;
        return CachedSettingsStore::Save();
    }
    int SaveCount() const { return saveCount_; }

protected:
    bool Persist(bool, const Changes&) override { return true; }

private:
    int saveCount_ = 0;
};

}  // namespace Engine::System
