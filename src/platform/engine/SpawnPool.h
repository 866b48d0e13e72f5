#pragma once
// A pool of objects built from prefabs. Spawning reuses a despawned copy of the same prefab
// when there is one, else builds a new copy; despawning deactivates the copy and parks it
// under the pool's own object. A list screen re-opened after despawning its items spawns
// nothing new. After warm-up, spawn and despawn allocate nothing.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace Engine {

class GameObject;

class SpawnPool : public Component {
    ENGINE_TYPE("SpawnPool")
public:
    // A copy of the prefab, active, under the parent (none: the scene root). Null for an
    // invalid prefab.
    GameObject* Spawn(const Prefab& prefab, GameObject* parent = nullptr);
    // Whether this pool spawned the object and it is out now.
    bool IsSpawned(const GameObject* object) const;
    // Deactivates the object and keeps it for reuse. Objects this pool does not have out are
    // left alone (false).
    bool Despawn(GameObject* object);
    void DespawnAll();

    size_t SpawnedCount() const;
    size_t IdleCount() const;

private:
    struct Entry {
        Ref<GameObject> object;
        uint32_t prefabIndex = 0;
        bool out = false;
    };
    static uint64_t Key(const GameObject* object);
    uint32_t PrefabIndex(const std::string& name);

    std::unordered_map<std::string, uint32_t> prefabIndices_;
    std::vector<std::vector<uint32_t>> idleByPrefab_;  // entry indices of idle copies
    std::vector<Entry> entries_;
    std::unordered_map<uint64_t, uint32_t> entryOf_;  // object handle -> entry index
};

}  // namespace Engine
