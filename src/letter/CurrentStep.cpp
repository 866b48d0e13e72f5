/*
 * Draws the step row from a single step number and moves the pen to that step. Steps count from 1
 * while nodes counts from 0, and Pen makes the conversion and the range check for the other
 * methods.
 */
#include "letter/CurrentStep.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenAnimation.h"

Engine::GameObject* CurrentStep::Pen(int step) const {
    // Step 3 reads nodes[2]; a step outside the row gives null, which callers take as no pen.
    if (step < 1 || step > static_cast<int>(nodes.size())) return nullptr;
    UI::Image* node = nodes[step - 1].Get();
    return node ? node->gameObject()->Find("Pen") : nullptr;
}

void CurrentStep::ShowCurrentStepNode(int step) {
    if (step <= 0) return;
    SetVisible(true);
    for (int i = 1; i <= static_cast<int>(nodes.size()); ++i) {
        UI::Image* node = nodes[i - 1].Get();
        if (!node) continue;
        // At step 3 of 5, nodes 1 and 2 look finished, 3 current, 4 and 5 still to come. A step
        // past the last node marks the whole row finished and shows no pen.
        node->SetSprite(i < step ? finishedNode : i == step ? currentNode : nextNode);
        // One pen writes at a time: the one of the step the child is on.
        if (Engine::GameObject* pen = Pen(i); pen && i != step) pen->SetActive(false);
    }
    if (Engine::GameObject* pen = Pen(step)) {
        pen->SetActive(true);
        if (auto* animation = pen->GetComponent<Tween::TweenAnimation>()) animation->Play();
    }
}

void CurrentStep::StopPenAnimation(int step) {
    // Pausing leaves the pen visible; it is hidden when another step is shown.
    if (Engine::GameObject* pen = Pen(step))
        if (auto* animation = pen->GetComponent<Tween::TweenAnimation>()) animation->Pause();
}

void CurrentStep::SetVisible(bool visible) { gameObject()->SetActive(visible); }
