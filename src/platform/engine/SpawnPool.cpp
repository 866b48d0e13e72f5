/*
 * Hands out prefab copies and takes them back, with one entry for each copy built. Spawn takes an
 * entry index from the prefab's idle list or appends a new entry; Despawn finds the entry through
 * the object's handle and returns its index to that list. Entries are not erased, so indices held
 * by the idle lists and the handle map stay valid.
 */
#include "platform/engine/SpawnPool.h"

#include "platform/engine/GameObject.h"

namespace Engine {

// Slot 5 with generation 2 gives 0x500000002; the same slot under another generation gives a
// different key.
uint64_t SpawnPool::Key(const GameObject* object) {
    HandleId id = object->handle();
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

// Prefabs are told apart by name alone: two with the same name share an idle list.
uint32_t SpawnPool::PrefabIndex(const std::string& name) {
    auto it = prefabIndices_.find(name);
    if (it != prefabIndices_.end()) return it->second;
    uint32_t index = static_cast<uint32_t>(idleByPrefab_.size());
    prefabIndices_.emplace(name, index);
    idleByPrefab_.emplace_back();
    return index;
}

GameObject* SpawnPool::Spawn(const Prefab& prefab, GameObject* parent) {
    if (!prefab.valid()) return nullptr;
    uint32_t prefabIndex = PrefabIndex(prefab.name());
    auto& idle = idleByPrefab_[prefabIndex];
    while (!idle.empty()) {
        Entry& entry = entries_[idle.back()];
        idle.pop_back();
        GameObject* object = entry.object.Get();
        if (!object || object->IsMarkedForDestroy()) continue;  // destroyed while parked
        entry.out = true;
        object->SetParent(parent);
        object->SetActive(true);
        return object;
    }
    GameObject* object = prefab.Instantiate(parent);
    if (!object) return nullptr;
    object->SetActive(true);
    uint32_t index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
    entries_[index] = {object, prefabIndex, true};
    entryOf_[Key(object)] = index;
    return object;
}

bool SpawnPool::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    auto it = entryOf_.find(Key(object));
    return it != entryOf_.end() && entries_[it->second].out && entries_[it->second].object == object;
}

bool SpawnPool::Despawn(GameObject* object) {
    if (!IsSpawned(object)) return false;
    uint32_t index = entryOf_.at(Key(object));
    Entry& entry = entries_[index];
    // Cleared before deactivation, so a nested Despawn of this object returns false and its index
    // is queued once.
    entry.out = false;
    object->SetActive(false);
    object->SetParent(gameObject());
    idleByPrefab_[entry.prefabIndex].push_back(index);
    return true;
}

void SpawnPool::DespawnAll() {
    for (Entry& entry : entries_) {
        if (entry.out && entry.object) Despawn(entry.object.Get());
    }
}

size_t SpawnPool::SpawnedCount() const {
    size_t count = 0;
    // An entry whose object is gone counts neither here nor as idle.
    for (const Entry& entry : entries_) count += entry.out && entry.object;
    return count;
}

size_t SpawnPool::IdleCount() const {
    size_t count = 0;
    for (const Entry& entry : entries_) count += !entry.out && entry.object;
    return count;
}

}  // namespace Engine
