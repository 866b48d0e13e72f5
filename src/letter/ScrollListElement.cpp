/*
 * Looks up the topmost hit at a point and climbs through its parents, so that a label inside a
 * list entry counts as the list too.
 */
#include "letter/ScrollListElement.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/EventSystem.h"

bool ScrollListElement::IsUnder(Engine::Vector2 screenPosition) {
    std::vector<UI::RaycastResult> hits = UI::EventSystem::RaycastAllAt(screenPosition);
    if (hits.empty() || !hits.front().gameObject) return false;
    for (Engine::GameObject* go = hits.front().gameObject.Get(); go; go = go->parent())
        if (go->GetComponent<ScrollListElement>()) return true;
    return false;
}
