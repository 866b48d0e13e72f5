#include "core/assets/SettingsAccess.h"

#include <stdexcept>

namespace SettingsAccess {
namespace {
Engine::ISettingsStore* s_store = nullptr;
LocalNowFunction s_now;
}  // namespace

void Use(Engine::ISettingsStore* store) { s_store = store; }

Engine::ISettingsStore& Store() {
    if (!s_store) throw std::logic_error("No settings store has been chosen");
    return *s_store;
}

void UseLocalNow(LocalNowFunction now) { s_now = std::move(now); }

std::chrono::system_clock::time_point LocalNow() { return s_now ? s_now() : std::chrono::system_clock::time_point{}; }

}  // namespace SettingsAccess
