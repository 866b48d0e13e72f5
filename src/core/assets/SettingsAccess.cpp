#include "core/assets/SettingsAccess.h"

#include <stdexcept>

namespace SettingsAccess {
namespace {
Engine::ISettingsStore* s_store = nullptr;
}

void Use(Engine::ISettingsStore* store) { s_store = store; }

Engine::ISettingsStore& Store() {
    if (!s_store) throw std::logic_error("No settings store has been chosen");
    return *s_store;
}

}  // namespace SettingsAccess
