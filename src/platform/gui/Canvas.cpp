/*
 * Keeps a shared registry that canvases join in Awake, and derives from it the sorted list of
 * roots that layout updates run over. Whether a canvas is a root is worked out from its parents at
 * each call, so a reparented canvas is judged by its new place the next time the list is built.
 */
#include "platform/gui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"

namespace UI {

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas doesn't find itself. A disabled canvas
    // further up still counts; one marked for destruction does not.
    for (auto* p = gameObject()->parent(); p; p = p->parent())
        if (ComponentLookup::Get<Canvas>(p)) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const { return ComponentLookup::Get<RectTransform>(gameObject()); }

namespace {
// Every canvas created, in creation order: the draw and raycast passes start from here
// rather than searching every object of the scenes for canvases.
std::vector<Engine::Ref<Canvas>>& Registry() {
    static std::vector<Engine::Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

void Canvas::Awake() {
    Registry().emplace_back(this);
    // A root canvas fills the reference space.
    if (auto* rt = rectTransform(); rt && isRootCanvas()) {
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    if (!Engine::Runtime::HasCurrent()) return out;
    auto& registry = Registry();
    // Entries whose reference has gone empty are dropped here and nowhere else, so the loop below
    // can use each pointer unchecked.
    std::erase_if(registry, [](const Engine::Ref<Canvas>& r) { return !r; });
    for (auto& r : registry) {
        Canvas* c = r.Get();
        if (c->enabled() && !c->IsMarkedForDestroy() && !c->gameObject()->IsMarkedForDestroy() &&
            c->gameObject()->activeInHierarchy() && c->isRootCanvas())
            out.push_back(c);
    }
    // The sort must be stable to keep creation order among equals: A, B, C with orders 1, 0, 1
    // come out as B, A, C.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder_ < b->sortingOrder_; });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    // The list is a separate copy, so a canvas created during a rebuild can't upset this loop; it
    // waits for the next call.
    for (Canvas* c : RootCanvasesInDrawOrder()) LayoutRebuilder::RebuildChanged(c->gameObject());
}

}  // namespace UI
