#pragma once
// The checks of a screen beside the bottom ad slot, shared by the walks of the hub and of the
// letter: an ad put in the slot as the house-ad network draws it, and every control a finger
// can reach tested at its centre (it must reach that control, never the ad or another control)
// and against the slot's top (no control reaches down into it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/UIDriver.h"
#include "platform/backend/desktop/sdk/BottomAdSlot.h"
#include "platform/engine/GameObject.h"

namespace TestSupport {

// An ad of the given size in dp in the slot; it is drawn by the next frame.
inline void PutInSlot(Sdk::BottomAdSlot& slot, Sdk::HouseAdFormat format, int widthDp, int heightDp) {
    Sdk::BottomAdView view;
    view.owner = "walk";
    view.format = format;
    view.width = widthDp;
    view.height = heightDp;
    view.creative.headline = "Slot ad";
    slot.Put(view);
}

inline bool IsOrIsUnder(const Engine::GameObject* hit, const Engine::GameObject* control) {
    for (const Engine::GameObject* o = hit; o; o = o->parent())
        if (o == control) return true;
    return false;
}

inline void CollectControls(const Nocturo::Automation::UIDriver& driver, Engine::GameObject* go,
                            std::vector<Engine::GameObject*>& out) {
    if (!go->activeInHierarchy()) return;
    if (driver.IsInteractable(go)) out.push_back(go);
    for (int i = 0; i < go->childCount(); ++i) CollectControls(driver, go->GetChild(i), out);
}

// Checks every control under top that a finger can reach now; returns how many.
inline int CheckControlsAboveSlot(Nocturo::Automation::UIDriver& driver, const std::string& where, float slotTop,
                                  Engine::GameObject* top) {
    std::vector<Engine::GameObject*> controls;
    CollectControls(driver, top, controls);
    for (Engine::GameObject* control : controls) {
        Engine::Rect rect = driver.VisibleRect(control);
        Engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
        Engine::GameObject* hit = driver.HitAt(centre);
        EXPECT_TRUE(IsOrIsUnder(hit, control)) << where << ": the centre of " << control->name() << " reaches "
                                               << (hit ? hit->Path() : std::string("nothing")) << " at " << centre.x
                                               << "," << centre.y << " rect " << rect.width << "x" << rect.height;
        EXPECT_GE(rect.y, slotTop - 0.5f) << where << ": " << control->name() << " reaches into the ad slot";
    }
    return static_cast<int>(controls.size());
}

}  // namespace TestSupport
