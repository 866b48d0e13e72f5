#pragma once
// Fades and gates a whole subtree: alpha multiplies down the tree, and a subtree is
// interactable / blocks raycasts only if every group above it says so (until a group that
// ignores its parents).

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace UI {

class CanvasGroup : public Engine::Component {
    ENGINE_TYPE("CanvasGroup")
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { Gate(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { Gate(blocksRaycasts_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { Gate(ignoreParentGroups_, v); }

    // Goes up whenever any group's gates (interactable, blocks raycasts, ignore parent groups)
    // change. With the runtime's hierarchy revision it tells whether a chain worked out
    // before still holds.
    static uint64_t gatesRevision() { return gatesRevision_; }

    // The chain from an object up: product of the enabled groups' alphas and whether all
    // of them allow interaction and raycasts.
    struct Chain {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Chain Evaluate(const Engine::GameObject* go);

private:
    void Gate(bool& gate, bool v) {
        if (gate == v) return;
        gate = v;
        ++gatesRevision_;
    }

    static inline uint64_t gatesRevision_ = 0;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace UI
