/*
 * Spawns items from two pools and takes them back, creating a missing pool under the manager on
 * first use. Each spawn goes through Spawn, which tells the item's PoolElement its pool before
 * calling OnSpawned. DespawnObject reverses this for `poolDestroy`: OnDespawned first, then the
 * return to the pool.
 */
#include "pooling/PoolManager.h"

#include "platform/gui/RectTransform.h"
#include "pooling/PoolElement.h"

void PoolManager::Initiate() {
    Engine::DontDestroyOnLoad(gameObject());
    EnsurePool(poolDestroy, "poolDestroy");
    EnsurePool(poolDontDestroy, "poolDontDestroy");
}

// Takes the reference itself, so a pool made here is stored in the manager's own field and found
// again by the next call.
Engine::SpawnPool* PoolManager::EnsurePool(Engine::Ref<Engine::SpawnPool>& pool, const char* name) {
    if (!pool) pool = Engine::GameObject::Create(name, gameObject())->AddComponent<Engine::SpawnPool>();
    return pool.Get();
}

Engine::GameObject* PoolManager::Spawn(Engine::SpawnPool* pool, const Engine::Prefab* prefab,
                                       Engine::GameObject* parent) {
    if (!prefab || !prefab->valid()) {
        Engine::Log::Error("[error]Cant spawn, Missing prefab");
        return nullptr;
    }
    Engine::GameObject* item = pool->Spawn(*prefab, parent);
    // Must come before OnSpawned, so that an item which despawns itself there already knows its
    // pool.
    AssignPool(item, pool);
    if (item) {
        if (auto* element = item->GetComponent<PoolElement>()) element->OnSpawned();
    }
    return item;
}

Engine::GameObject* PoolManager::SpawnObject(const Engine::Prefab* prefab) {
    return Spawn(EnsurePool(poolDestroy, "poolDestroy"), prefab, nullptr);
}

Engine::GameObject* PoolManager::SpawnObject(const Engine::Prefab* prefab, Engine::Vector2 position, float rotation) {
    return SpawnObject(prefab, position, rotation, nullptr);
}

Engine::GameObject* PoolManager::SpawnObject(const Engine::Prefab* prefab, Engine::Vector2 position, float rotation,
                                             Engine::GameObject* parent) {
    Engine::GameObject* item = Spawn(EnsurePool(poolDestroy, "poolDestroy"), prefab, parent);
    if (auto* rect = UI::RectTransform::Of(item)) {
        rect->SetPosition(position);
        // Takes the parent's rotation off the wanted world rotation: 45 under a parent at 45 gives
        // a local 0.
        rect->SetLocalRotation(rotation - (rect->parentRect() ? rect->parentRect()->rotation() : 0.0f));
    }
    return item;
}

Engine::GameObject* PoolManager::SpawnDontDestroy(const Engine::Prefab* prefab) {
    return Spawn(EnsurePool(poolDontDestroy, "poolDontDestroy"), prefab, nullptr);
}

Engine::GameObject* PoolManager::AssignPool(Engine::GameObject* item, Engine::SpawnPool* pool) {
    if (!item) return item;
    if (auto* element = item->GetComponent<PoolElement>()) element->AssignSelf(pool);
    return item;
}

void PoolManager::DespawnObject(Engine::GameObject* item) {
    if (!item) return;
    Engine::SpawnPool* pool = poolDestroy.Get();
    if (pool && pool->IsSpawned(item)) {
        if (auto* element = item->GetComponent<PoolElement>()) element->OnDespawned();
        pool->Despawn(item);
        return;
    }
    // Reached by an item that `poolDestroy` does not count as spawned, such as one from
    // `poolDontDestroy`: it is only deactivated, without OnDespawned.
    item->SetActive(false);
}

void PoolManager::DeSpawnAll() {
    if (Engine::SpawnPool* pool = poolDestroy.Get()) pool->DespawnAll();
}
