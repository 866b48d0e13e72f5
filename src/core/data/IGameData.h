#pragma once
// A block of persisted game data: how it is created, loaded, saved and named in the settings
// store.

#include <string>

#include "platform/engine/Coroutine.h"

namespace Tobrin {

class IGameData {
public:
    virtual ~IGameData() = default;

    virtual void Initiate() = 0;
    virtual void NewData() = 0;
    virtual void UpdateData() = 0;
    virtual void Delete() = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
    virtual bool HasData() = 0;
    virtual bool HasUpdateData() = 0;
    virtual Engine::IEnumerator ProcessData() = 0;
    virtual std::string GetName() = 0;
};

}  // namespace Tobrin
