#pragma once
// The settings store that the core reads and writes, chosen once at start-up.

#include "platform/services/ISettingsStore.h"

namespace SettingsAccess {

void Use(Engine::ISettingsStore* store);
// The store in use. Throws when start-up has not chosen one.
Engine::ISettingsStore& Store();

}  // namespace SettingsAccess
