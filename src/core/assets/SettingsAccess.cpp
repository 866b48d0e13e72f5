/*
 * Gives the core its settings store and a replaceable local clock held in one file-wide function.
 */
#include "core/assets/SettingsAccess.h"

#include "platform/engine/Service.h"

namespace SettingsAccess {
namespace {
LocalNowFunction s_now;
}  // namespace

Engine::System::ISettingsStore& Store() { return Engine::Service<Engine::System::ISettingsStore>::Get(); }

void UseLocalNow(LocalNowFunction now) { s_now = std::move(now); }

// The test comes first because calling an empty std::function throws.
std::chrono::system_clock::time_point LocalNow() { return s_now ? s_now() : std::chrono::system_clock::time_point{}; }

}  // namespace SettingsAccess
