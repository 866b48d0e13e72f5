#include "platform/gui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UITree.h"

namespace UI {

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Raycast(data.position, results);
}

void GraphicRaycaster::Raycast(Engine::Vector2 screen, std::vector<RaycastResult>& results) {
    Engine::GameObject* root = gameObject();
    // What can be hit is what is drawn: rows out of their view are not.
    LayoutRebuilder::RebuildSeen(root);
    Engine::Vector2 p = Screen::ScreenToCanvas(screen);
    size_t first = results.size();
    int depth = 0;
    UITree::Walk(root, [&](const UINode& node) {
        // Graphics under a non-blocking group are not hit (a group below that ignores its
        // parents may turn blocking back on, so the walk goes on).
        if (!node.blocksRaycasts) return true;
        for (auto& c : node.gameObject->components()) {
            auto* g = ComponentLookup::As<Graphic>(c.get());
            if (!g || !g->enabled() || g->IsMarkedForDestroy() || !g->raycastTarget()) continue;
            ++depth;
            if (!g->IsRaycastHit(node, p)) continue;
            RaycastResult r;
            r.gameObject = node.gameObject;
            r.graphic = g;
            r.screenPosition = screen;
            r.worldPosition = p;
            r.sortingOrder = node.sortingOrder;
            r.depth = depth;
            results.push_back(r);
        }
        return true;
    });
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

}  // namespace UI
