/*
 * Keeps one table from path to asset, filled by Register and RegisterAsset and read by LoadObject
 * and InstantiateObject. A factory entry is built on its first load and shared from then on, while
 * instantiating runs the factory again and leaves the shared object alone. The table owns the
 * shared objects, so a pointer from LoadObject ends with Clear or with a new registration of the
 * same path.
 */
#include "core/framework/Resources.h"

#include <map>

#include "platform/engine/Guard.h"

namespace {

// Holds either a factory, with loaded empty until the first LoadObject, or a ready asset with no
// factory.
struct Entry {
    Resources::Factory factory;
    std::unique_ptr<Engine::ScriptableObject> loaded;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // The handle table must outlive the assets held here at exit.
    Engine::HandleTable::LiveCount();
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

}  // namespace

void Resources::Register(std::string path, Factory factory) {
    Registry()[std::move(path)] = Entry{std::move(factory), nullptr};
}

void Resources::RegisterAsset(std::string path, std::unique_ptr<Engine::ScriptableObject> asset) {
    Registry()[std::move(path)] = Entry{nullptr, std::move(asset)};
}

bool Resources::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

void Resources::Clear() { Registry().clear(); }

Engine::ScriptableObject* Resources::LoadObject(std::string_view path) {
    auto it = Registry().find(path);
    if (it == Registry().end()) return nullptr;
    Entry& entry = it->second;
    // If the factory yields null, loaded stays empty and the next load runs it again.
    if (!entry.loaded && entry.factory) {
        Engine::Guard("loading the asset " + std::string(path), [&] { entry.loaded = entry.factory(); });
    }
    return entry.loaded.get();
}

std::unique_ptr<Engine::ScriptableObject> Resources::InstantiateObject(std::string_view path) {
    auto it = Registry().find(path);
    // An entry from RegisterAsset has no factory to run, so it gives null here although LoadObject
    // finds it.
    if (it == Registry().end() || !it->second.factory) return nullptr;
    std::unique_ptr<Engine::ScriptableObject> copy;
    Engine::Guard("copying the asset " + std::string(path), [&] { copy = it->second.factory(); });
    return copy;
}
