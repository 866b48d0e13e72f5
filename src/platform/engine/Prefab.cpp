/*
 * Builds object trees from factories and keeps prefabs in a registry by name. Registering a name
 * again replaces the earlier prefab.
 */
#include "platform/engine/Prefab.h"

#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {

std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> registry;
    return registry;
}

}  // namespace

GameObject* Prefab::Instantiate(GameObject* parent) const {
    if (!factory_) {
        Log::Error("The prefab '{0}' has no factory", name_);
        return nullptr;
    }
    // Holds back the wake of the components until the factory has returned.
    BuildScope scope;
    return factory_(parent);
}

void Prefab::Register(Prefab prefab) {
    // Copied first, because the prefab is moved from on the next line.
    std::string name = prefab.name();
    Registry()[name] = std::move(prefab);
}

const Prefab* Prefab::Find(std::string_view name) {
    auto& registry = Registry();
    // The transparent comparator lets a string_view be looked up without building a string.
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : &it->second;
}

void Prefab::ClearRegistry() { Registry().clear(); }

}  // namespace Engine
