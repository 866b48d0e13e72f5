#pragma once
// The walk over a canvas tree shared by drawing and raycasting: it visits every active
// object with its world transform, local rectangle, canvas-group chain and clip rectangle,
// in draw order (parents before children, children in sibling order).

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/gui/Matrix2D.h"

namespace UI {

class RectTransform;

struct UINode {
    Engine::GameObject* gameObject = nullptr;
    RectTransform* rectTransform = nullptr;  // may be null (the parent's rectangle is used)
    Matrix2D world;                          // local space to canvas units
    Engine::Rect rect;                       // local rectangle about the pivot
    float alpha = 1;                         // canvas-group chain
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Engine::Rect clipRect;  // canvas units
    int sortingOrder = 0;

    std::array<Engine::Vector2, 4> Corners() const {
        return {world.Apply({rect.xMin(), rect.yMin()}), world.Apply({rect.xMin(), rect.yMax()}),
                world.Apply({rect.xMax(), rect.yMax()}), world.Apply({rect.xMax(), rect.yMin()})};
    }
    bool ContainsWorldPoint(Engine::Vector2 p) const;
};

namespace UITree {
// Visits the subtree of root. The visitor returns false to skip the children of a node.
void Walk(Engine::GameObject* root, const std::function<bool(const UINode&)>& visit);
// The node of one object, computed from the root down.
UINode NodeOf(Engine::GameObject* go);
// The axis-aligned bounds of world corners.
Engine::Rect Bounds(const std::array<Engine::Vector2, 4>& corners);
Engine::Rect Intersect(const Engine::Rect& a, const Engine::Rect& b);
}  // namespace UITree

}  // namespace UI
