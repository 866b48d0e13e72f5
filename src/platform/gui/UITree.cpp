/*
 * Computes where each UI object lies and what it inherits. A UINode is copied from parent to
 * child, then adjusted in a fixed order: rectangle, world matrix, and last the groups and masks,
 * since masks read the first two. Walk does this downwards through a subtree, while NodeOf does it
 * along the single chain from the root to one object; both have to apply the same steps to agree.
 */
#include "platform/gui/UITree.h"

#include <algorithm>
#include <vector>

#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Mask.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Screen.h"

namespace UI {

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;

bool UINode::ContainsWorldPoint(Vector2 p) const {
    if (clipped && !clipRect.Contains(p)) return false;
    // Testing in local space keeps the hit exact for rotated rectangles; the clip test above is in
    // canvas units.
    return rect.Contains(world.Inverse().Apply(p));
}

namespace UITree {

Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
    // give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

namespace {

void ApplyComponents(GameObject* go, UINode& node) {
    // One pass over the components finds the transform, groups and masks.
    bool resetGroups = false;
    for (auto& c : go->components()) {
        if (c->IsMarkedForDestroy()) continue;
        if (auto* g = ComponentLookup::As<CanvasGroup>(c.get())) {
            if (!g->enabled()) continue;
            // Only the first such group resets the inherited values, so a second one on the same
            // object still multiplies with it.
            if (g->ignoreParentGroups() && !resetGroups) {
                resetGroups = true;
                node.alpha = 1;
                node.interactable = true;
                node.blocksRaycasts = true;
            }
            node.alpha *= g->alpha();
            node.interactable = node.interactable && g->interactable();
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts();
        } else if (auto* m = ComponentLookup::As<Mask>(c.get())) {
            if (!m->enabled()) continue;
            // Needs rect and world already set. A rotated mask clips to its axis-aligned bounds,
            // and nested masks can only shrink the area.
            Rect bounds = Bounds(node.Corners());
            node.clipRect = node.clipped ? Intersect(node.clipRect, bounds) : bounds;
            node.clipped = true;
        }
    }
}

void Visit(GameObject* go, const UINode& parent, const std::function<bool(const UINode&)>& visit) {
    // An inactive or dying object hides its whole subtree, as its children are never reached.
    if (!go->activeSelf() || go->IsMarkedForDestroy()) return;
    UINode node = parent;
    node.gameObject = go;
    node.rectTransform = ComponentLookup::Get<RectTransform>(go);
    // Without a RectTransform the node keeps the parent's rect and matrix from the copy.
    if (auto* rt = node.rectTransform) {
        node.rect =
            RectMath::LocalRect(parent.rect.size(), rt->anchorMin(), rt->anchorMax(), rt->sizeDelta(), rt->pivot());
        Vector2 lp =
            RectMath::LocalPosition(parent.rect, rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->anchoredPosition());
        Vector2 s{rt->localScale().x, rt->localScale().y};
        node.world = parent.world * Matrix2D::TRS(lp, rt->localRotation(), s);
    }
    ApplyComponents(go, node);
    if (!visit(node)) return;
    for (int i = 0; i < go->childCount(); ++i) Visit(go->GetChild(i), node, visit);
}

UINode RootParent(GameObject* root) {
    UINode parent;
    parent.rect = {0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
    // The order is taken once here and copied down; a canvas deeper in the tree does not change
    // it.
    if (auto* canvas = root->GetComponentInParent<Canvas>()) parent.sortingOrder = canvas->sortingOrder();
    return parent;
}

}  // namespace

void Walk(GameObject* root, const std::function<bool(const UINode&)>& visit) {
    if (!root) return;
    if (root->parent() == nullptr) {
        Visit(root, RootParent(root), visit);
        return;
    }
    // A subtree: start from the parent's node.
    UINode parent = NodeOf(root->parent());
    Visit(root, parent, visit);
}

UINode NodeOf(GameObject* go) {
    std::vector<GameObject*> chain;
    for (GameObject* o = go; o; o = o->parent()) chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
    UINode node = RootParent(chain.front());
    for (GameObject* o : chain) {
        // The copy keeps the parent's rect and matrix readable while node is overwritten.
        UINode parent = node;
        node.gameObject = o;
        node.rectTransform = ComponentLookup::Get<RectTransform>(o);
        if (auto* rt = node.rectTransform) {
            node.rect =
                RectMath::LocalRect(parent.rect.size(), rt->anchorMin(), rt->anchorMax(), rt->sizeDelta(), rt->pivot());
            Vector2 lp = RectMath::LocalPosition(parent.rect, rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                                                 rt->anchoredPosition());
            node.world =
                parent.world * Matrix2D::TRS(lp, rt->localRotation(), {rt->localScale().x, rt->localScale().y});
        }
        ApplyComponents(o, node);
    }
    return node;
}

}  // namespace UITree
}  // namespace UI
