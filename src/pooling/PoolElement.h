#pragma once
// The component by which a pooled item knows its pool and can give itself back.

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpawnPool.h"
#include "platform/engine/Vector.h"

class PoolElement : public Engine::Component {
    ENGINE_TYPE("PoolElement")
public:
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    // World position, world rotation (degrees), local scale and world Euler angles of the
    // item's rect transform.
    virtual void SetPosition(Engine::Vector2 position);
    virtual void SetRotation(float rotation);
    virtual void SetScale(Engine::Vector3 scale);
    virtual void SetEulerAngles(Engine::Vector3 euler);

    void AssignSelf(Engine::SpawnPool* pool);
    // After `delay` seconds of real time (so a paused game still returns its items); at once
    // when the delay is not positive.
    void DespawnSelf(float delay);
    // Back to its pool, or destroyed when no pool made it.
    void DespawnSelf();

protected:
    Engine::Ref<Engine::SpawnPool> pool;

private:
    Engine::IEnumerator DespawnAfter(float delay);
};
