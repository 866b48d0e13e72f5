#pragma once
// The settings store that the core reads and writes: the one provided through the service
// locator, which start-up (or a test) chooses once. And the local time the core stamps.

#include <chrono>
#include <functional>

#include "platform/system/ISettingsStore.h"

namespace SettingsAccess {

// The store in use. Throws when none has been provided.
Engine::System::ISettingsStore& Store();

// The local date and time, from the clock service start-up chose (tests set their own). The
// start of the epoch until one is chosen: the core never reads the system clock itself.
using LocalNowFunction = std::function<std::chrono::system_clock::time_point()>;
void UseLocalNow(LocalNowFunction now);
std::chrono::system_clock::time_point LocalNow();

}  // namespace SettingsAccess
