#pragma once
// The settings store that the core reads and writes, chosen once at start-up.

#include <chrono>
#include <functional>

#include "platform/services/ISettingsStore.h"

namespace SettingsAccess {

void Use(Engine::ISettingsStore* store);
// The store in use. Throws when start-up has not chosen one.
Engine::ISettingsStore& Store();

// The local date and time, from the clock service start-up chose (tests set their own). The
// start of the epoch until one is chosen: the core never reads the system clock itself.
using LocalNowFunction = std::function<std::chrono::system_clock::time_point()>;
void UseLocalNow(LocalNowFunction now);
std::chrono::system_clock::time_point LocalNow();

}  // namespace SettingsAccess
