#pragma once
// The row of step dots over the letter pages: the steps done, the step the child is on (with
// its pen writing), and the steps still to come.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"

class CurrentStep : public Engine::Component {
    ENGINE_TYPE("CurrentStep")
public:
    UI::Sprite currentNode;
    UI::Sprite finishedNode;
    // The look of a step not reached yet.
    UI::Sprite nextNode;
    // One per step, from step 1; each node has its pen, the child "Pen".
    std::vector<Engine::Ref<UI::Image>> nodes;

    void ShowCurrentStepNode(int step);
    void StopPenAnimation(int step);
    // The dots stand over the pages that have a step only.
    void SetVisible(bool visible);

private:
    Engine::GameObject* Pen(int step) const;
};
