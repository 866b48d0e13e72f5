/*
 * Re-parents list items without changing their local layout, and clears an object's children by
 * destroying them or returning them to the pool. Both ways of clearing work on a copied child
 * list.
 */
#include "pooling/GameobjectExtension.h"

#include <vector>

#include "platform/gui/RectTransform.h"
#include "pooling/PoolElement.h"
#include "pooling/PoolManager.h"

namespace GameobjectExtension {

Engine::GameObject* SetParent(Engine::GameObject* object, Engine::GameObject* parent) {
    if (!object) return object;
    UI::RectTransform* rect = UI::RectTransform::Of(object);
    if (!rect) {
        object->SetParent(parent);
        return object;
    }
    // Copied before the move, since these are the values to put back once the parent has changed.
    const Engine::Vector2 localPosition = rect->localPosition();
    const Engine::Vector3 localScale = rect->localScale();
    const float localRotation = rect->localRotation();
    rect->SetParent(parent, false);
    rect->SetLocalPosition(localPosition);
    rect->SetLocalScale(localScale);
    rect->SetLocalRotation(localRotation);
    return object;
}

// An object without a rectangle is returned unchanged.
Engine::GameObject* SetLocalPostion(Engine::GameObject* object, Engine::Vector2 localPosition) {
    if (auto* rect = UI::RectTransform::Of(object)) rect->SetLocalPosition(localPosition);
    return object;
}

namespace {
// A snapshot, so the callers' loops stay valid if destroying or despawning a child alters the
// parent's list. The object must not be null; both callers check first.
std::vector<Engine::GameObject*> ChildrenOf(Engine::GameObject* object) {
    std::vector<Engine::GameObject*> children;
    for (int i = 0; i < object->childCount(); ++i) children.push_back(object->GetChild(i));
    return children;
}
}  // namespace

void DestroyAllChild(Engine::GameObject* object) {
    if (!object) return;
    for (Engine::GameObject* child : ChildrenOf(object)) Engine::Destroy(child);
}

void DespawnAllChild(Engine::GameObject* object) {
    if (!object) return;
    for (Engine::GameObject* child : ChildrenOf(object)) {
        // The component decides: children without a PoolElement never reach the pool.
        if (child->GetComponent<PoolElement>()) {
            PoolManager::Instance()->DespawnObject(child);
        } else {
            Engine::Destroy(child);
        }
    }
}

}  // namespace GameobjectExtension
