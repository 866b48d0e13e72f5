#pragma once
// The layout pass: fitters and layout groups of a subtree, parents before children. Raycasts
// and the draw list run it first, so the layout is always current when it matters.

#include "platform/engine/GameObject.h"

namespace UI {

class LayoutRebuilder {
public:
    static void Rebuild(Engine::GameObject* root);
    // What an object asks a layout group for along an axis (0 horizontal, 1 vertical).
    static float GetPreferredSize(Engine::GameObject* go, int axis);
    static float GetMinSize(Engine::GameObject* go, int axis);
    static float GetFlexibleSize(Engine::GameObject* go, int axis);
};

}  // namespace UI
