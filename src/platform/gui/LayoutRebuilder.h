#pragma once
// The layout pass: fitters and layout groups of a subtree, parents before children. Raycasts
// and the draw list run it first, so the layout is always current when it matters.

#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"

namespace UI {

class LayoutRebuilder {
public:
    static void Rebuild(Engine::GameObject* root);
    // The same for drawing: a row that a layout group places wholly outside the clip of its
    // view (a list row scrolled away) gets its place and size, but what is inside it keeps its
    // last layout until it scrolls into view. With `clip` (world space), the root lies in a
    // view of that extent.
    static void RebuildSeen(Engine::GameObject* root);
    static void RebuildSeen(Engine::GameObject* root, const Engine::Rect& clip);
    // What an object asks a layout group for along an axis (0 horizontal, 1 vertical).
    static float GetPreferredSize(Engine::GameObject* go, int axis);
    static float GetMinSize(Engine::GameObject* go, int axis);
    static float GetFlexibleSize(Engine::GameObject* go, int axis);
};

}  // namespace UI
