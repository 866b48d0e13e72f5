/*
 * Finds the root canvases, stretches them over the reference space and rebuilds their layout in
 * drawing order. Awake, the list and through it the forced update all rely on the same root test.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace UI {

// The walk starts at the parent, so the canvas does not count itself.
bool Canvas::isRootCanvas() const {
    for (auto* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
    // A root canvas fills the reference space.
    if (auto* rt = rectTransform(); rt && isRootCanvas()) {
        // Anchors at opposite corners with a zero size delta make the size follow the parent area.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    if (!Engine::Runtime::HasCurrent()) return out;
    for (Canvas* c : Engine::FindObjectsOfType<Canvas>())
        if (c->enabled() && !c->IsMarkedForDestroy() && !c->gameObject()->IsMarkedForDestroy() && c->isRootCanvas())
            out.push_back(c);
    // Stable, so equal orders keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : RootCanvasesInDrawOrder()) LayoutRebuilder::Rebuild(c->gameObject());
}

}  // namespace UI
