/*
 * Checks the settings store for a block by its name and supplies a ProcessData that merely waits
 * one frame.
 */
#include "core/data/GameData.h"

#include "core/assets/SettingsAccess.h"
#include "core/data/DataManager.h"

namespace Tobrin {

bool GameData::HasData() {
    Nocturo::DataManager::Instance();
    return SettingsAccess::Store().HasKey(GetName());
}

Engine::IEnumerator GameData::ProcessData() { co_await Engine::NextFrame(); }

}  // namespace Tobrin
