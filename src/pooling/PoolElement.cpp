/*
 * Lets a spawned item give itself back, now or after a delay, and be placed in world terms.
 * PoolManager hands it the pool through AssignSelf; DespawnSelf uses that reference only to choose
 * between PoolManager::DespawnObject and destroying the object. The setters do nothing on an
 * object without a RectTransform.
 */
#include "pooling/PoolElement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/gui/RectTransform.h"
#include "pooling/PoolManager.h"

void PoolElement::AssignSelf(Engine::SpawnPool* newPool) { pool = newPool; }

void PoolElement::DespawnSelf(float delay) {
    if (delay > 0) {
        StartCoroutine(DespawnAfter(delay));
        return;
    }
    DespawnSelf();
}

Engine::IEnumerator PoolElement::DespawnAfter(float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    DespawnSelf();
}

void PoolElement::DespawnSelf() {
    Engine::Guard("PoolElement.DespawnSelf", [this] {
        if (pool) {
            PoolManager::Instance()->DespawnObject(gameObject());
        } else {
            Engine::Destroy(gameObject());
        }
    });
}

void PoolElement::SetPosition(Engine::Vector2 position) {
    if (auto* rect = UI::RectTransform::Of(gameObject())) rect->SetPosition(position);
}

// World rotation is reached through the local one: for 90 under a parent turned by 30, the local
// rotation becomes 60. A missing parent counts as 0.
void PoolElement::SetRotation(float rotation) {
    if (auto* rect = UI::RectTransform::Of(gameObject())) {
        float parentRotation = rect->parentRect() ? rect->parentRect()->rotation() : 0.0f;
        rect->SetLocalRotation(rotation - parentRotation);
    }
}

void PoolElement::SetScale(Engine::Vector3 scale) {
    if (auto* rect = UI::RectTransform::Of(gameObject())) rect->SetLocalScale(scale);
}

void PoolElement::SetEulerAngles(Engine::Vector3 euler) { SetRotation(euler.z); }
