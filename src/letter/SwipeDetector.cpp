/*
 * Follows one touch from press to release. The press sets the starting point and arms the detector
 * if the touch began in the right place; each later frame, or only the release, measures the
 * distance moved. Once a page turn is sent, the detector stays disarmed until the next press.
 */
#include "letter/SwipeDetector.h"

#include <cmath>

#include "core/framework/EventDispatcher.h"
#include "letter/ScrollListElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputQueue.h"

void SwipeDetector::Update() {
    if (UI::Input::GetMouseButtonDown(0)) {
        // fingerUp holds the point a swipe is measured from and fingerDown the newest position, so
        // both start out equal.
        fingerUp = fingerDown = UI::Input::mousePosition();
        armed_ = StartsOnPages(fingerDown) && !ScrollListElement::IsUnder(fingerDown);
        return;
    }
    if (UI::Input::GetMouseButtonUp(0)) {
        fingerDown = UI::Input::mousePosition();
        CheckSwipe(true);
        armed_ = false;
        return;
    }
    if (UI::Input::GetMouseButton(0) && !detectSwipeOnlyAfterRelease) {
        fingerDown = UI::Input::mousePosition();
        CheckSwipe(false);
    }
}

bool SwipeDetector::StartsOnPages(Engine::Vector2 screenPosition) const {
    // With no root set, a touch may start anywhere.
    if (!pagesRoot) return true;
    std::vector<UI::RaycastResult> hits = UI::EventSystem::RaycastAllAt(screenPosition);
    if (hits.empty() || !hits.front().gameObject) return false;
    for (Engine::GameObject* go = hits.front().gameObject.Get(); go; go = go->parent())
        if (go == pagesRoot.Get()) return true;
    return false;
}

void SwipeDetector::CheckSwipe(bool released) {
    if (!armed_) return;
    const float dy = std::fabs(fingerDown.y - fingerUp.y);
    const float dx = std::fabs(fingerDown.x - fingerUp.x);
    int page = 0;
    // The larger direction wins and must pass the threshold. With a threshold of 20, going from x
    // 300 to 250 with 10 of height is a swipe left and gives page 1; 30 by 30 is neither.
    if (dy > SWIPE_THRESHOLD && dy > dx) {
        // Screen y grows downwards.
        Engine::Log::Info(fingerDown.y < fingerUp.y ? "Swipe UP" : "Swipe Down");
    } else if (dx > SWIPE_THRESHOLD && dx > dy) {
        const bool right = fingerDown.x > fingerUp.x;
        Engine::Log::Info(right ? "Swipe Right" : "Swipe Left");
        page = right ? -1 : 1;
    } else {
        return;
    }
    // Measuring starts afresh here, so after an upright swipe the same drag can still turn a page,
    // but needs a full threshold sideways from this point.
    fingerUp = fingerDown;
    if (page == 0) return;
    // A release on a list lets the list have the swipe.
    if (released && ScrollListElement::IsUnder(fingerDown)) return;
    armed_ = false;
    EventDispatcher::Instance()->PostEvent(EventID::SwitchPage, page);
}
