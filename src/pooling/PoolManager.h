#pragma once
// Hands out list items made from a template and takes them back, so that a list re-opened
// later reuses its items. Ordinary items come from `poolDestroy`; `poolDontDestroy` holds
// items that outlive scene changes (they are never returned to it).

#include "core/framework/MonoSingleton.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SpawnPool.h"
#include "platform/engine/Vector.h"

class PoolManager : public MonoSingleton<PoolManager> {
    ENGINE_TYPE("PoolManager")
public:
    // The two pools the scene wires; a manager created on demand makes its own.
    Engine::Ref<Engine::SpawnPool> poolDestroy;
    Engine::Ref<Engine::SpawnPool> poolDontDestroy;

    void Initiate() override;

    Engine::GameObject* SpawnObject(const Engine::Prefab* prefab);
    Engine::GameObject* SpawnObject(const Engine::Prefab* prefab, Engine::Vector2 position, float rotation);
    Engine::GameObject* SpawnObject(const Engine::Prefab* prefab, Engine::Vector2 position, float rotation,
                                    Engine::GameObject* parent);
    Engine::GameObject* SpawnDontDestroy(const Engine::Prefab* prefab);
    Engine::GameObject* AssignPool(Engine::GameObject* item, Engine::SpawnPool* pool);
    void DespawnObject(Engine::GameObject* item);
    void DeSpawnAll();

private:
    Engine::GameObject* Spawn(Engine::SpawnPool* pool, const Engine::Prefab* prefab, Engine::GameObject* parent);
    Engine::SpawnPool* EnsurePool(Engine::Ref<Engine::SpawnPool>& pool, const char* name);
};
