#pragma once
// Small helpers for list items: re-parenting that keeps the local layout, and clearing children.

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

namespace GameobjectExtension {

// Moves the object under the parent and gives it back its former local position, scale and
// rotation, so it keeps its local layout rather than its world pose.
Engine::GameObject* SetParent(Engine::GameObject* object, Engine::GameObject* parent);
Engine::GameObject* SetLocalPostion(Engine::GameObject* object, Engine::Vector2 localPosition);
void DestroyAllChild(Engine::GameObject* object);
// Pooled children go back to the pool, the others are destroyed.
void DespawnAllChild(Engine::GameObject* object);

}  // namespace GameobjectExtension
