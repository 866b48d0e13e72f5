/*
 * Stores anchors, pivot, position, size, scale and rotation, and derives every rectangle and
 * matrix from them on demand by walking up the parents; no derived value is cached. The getters
 * therefore always reflect the current chain, at a cost that grows with depth. The setters drop
 * unchanged values and otherwise mark the layout through SizeChanged or Moved, so composite
 * setters go through them rather than writing the fields.
 */
#include "platform/gui/RectTransform.h"

#include "platform/gui/ComponentLookup.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UITree.h"

namespace UI {

using Engine::Rect;
using Engine::Vector2;

namespace RectMath {
// The size is the anchors' span of the parent plus the size delta, with the pivot at the origin. A
// parent 1080 wide, anchors 0 to 1, delta -40 and pivot 0.5 give a width of 1040 starting at x =
// -520.
Rect LocalRect(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 pivot) {
    float w = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}
// The anchored position counts from a reference point lying between the anchors at the pivot's
// fraction. With anchors 0 to 1 and pivot 0.25 that point is a quarter of the way across the
// parent.
Vector2 LocalPosition(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                      Vector2 anchoredPosition) {
    float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {parentRect.x + parentRect.width * ax + anchoredPosition.x,
            parentRect.y + parentRect.height * ay + anchoredPosition.y};
}
}  // namespace RectMath

// Looks at the direct parent only, unlike ParentRect, which goes on past parents without a
// RectTransform.
RectTransform* RectTransform::parentRect() const {
    Engine::GameObject* p = gameObject()->parent();
    return p ? ComponentLookup::Get<RectTransform>(p) : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = parentRect()) return p->rect();
    // A root, or an object whose parent has no rectangle, lives in the canvas rectangle; a
    // transform-less parent passes its own parent's rectangle through.
    for (Engine::GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = ComponentLookup::Get<RectTransform>(p)) return rt->rect();
    // The origin is (0, 0), not a pivot, so a root's local position is already in canvas units.
    return {0, 0, Screen::kReferenceWidth, Screen::kReferenceHeight};
}

Rect RectTransform::rect() const {
    // With the anchors of each axis together the size is the size delta alone; skipping the
    // walk up the parents then spares the layout pass a walk to the root per rectangle.
    bool stretched = anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y;
    Vector2 parentSize = stretched ? ParentRect().size() : Vector2{};
    return RectMath::LocalRect(parentSize, anchorMin_, anchorMax_, sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}
// Moves the lower-left corner and holds the upper-right one. With size 100, pivot 0.5 and position
// 0, going from -50 to -30 gives size 80 and position 10, so the other corner stays at 50. The
// offset is taken first because offsetMin reads both values changed below.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, Vector2(1, 1) - pivot_));
}
// The mirror case: the size grows by the offset and the position by its pivot share, which holds
// the lower-left corner.
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(offset, pivot_));
}

Vector2 RectTransform::localPosition() const {
    return RectMath::LocalPosition(ParentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition_);
}
// Adding the difference works for any anchors, since their share of the position is the same
// before and after.
void RectTransform::SetLocalPosition(Vector2 p) { SetAnchoredPosition(anchoredPosition_ + (p - localPosition())); }

Matrix2D RectTransform::LocalMatrix() const {
    return Matrix2D::TRS(localPosition(), rotation_, {localScale_.x, localScale_.y});
}

// Recurses through the nearest ancestor that has a RectTransform; those without one add no
// transform.
Matrix2D RectTransform::ParentToWorld() const {
    for (Engine::GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = ComponentLookup::Get<RectTransform>(p)) return rt->LocalToWorld();
    return Matrix2D::Identity();
}

Matrix2D RectTransform::LocalToWorld() const { return ParentToWorld() * LocalMatrix(); }

// The pivot is the origin of local space, so mapping (0, 0) gives its position.
Vector2 RectTransform::position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vector2 p) { SetLocalPosition(ParentToWorld().Inverse().Apply(p)); }

// A plain sum in degrees, not wrapped: 270 under 180 gives 450.
float RectTransform::rotation() const {
    float r = rotation_;
    for (Engine::GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = ComponentLookup::Get<RectTransform>(p)) r += rt->rotation_;
    return r;
}

Vector2 RectTransform::lossyScale() const {
    Vector2 s{localScale_.x, localScale_.y};
    for (Engine::GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* rt = ComponentLookup::Get<RectTransform>(p))
            s = Vector2::Scale(s, {rt->localScale_.x, rt->localScale_.y});
    return s;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Matrix2D m = LocalToWorld();
    return {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldRect() const { return UITree::Bounds(GetWorldCorners()); }

// The point is taken into local space, where the rectangle is axis-aligned whatever the rotation.
bool RectTransform::ContainsWorldPoint(Vector2 p) const { return rect().Contains(WorldToLocal().Apply(p)); }

// Solves LocalRect for the size delta: a width of 500 in a parent 1000 wide with anchors 0.1 to
// 0.9 needs 500 - 800 = -300. The other axis keeps its delta.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    bool stretched = axis == Axis::Horizontal ? anchorMin_.x != anchorMax_.x : anchorMin_.y != anchorMax_.y;
    Vector2 parentSize = stretched ? ParentRect().size() : Vector2{};
    Vector2 delta = sizeDelta_;
    if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool fromMax = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromMax ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
    if (horizontal) {
        min.x = max.x = anchor;
        delta.x = size;
        // From the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, which puts
        // the rectangle's right side at -10.
        position.x = fromMax ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        min.y = max.y = anchor;
        delta.y = size;
        position.y = fromMax ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    // The setters ignore equal values, so placing a rectangle where it already is marks nothing.
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

void RectTransform::SetParent(Engine::GameObject* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        gameObject()->SetParent(parent);
        return;
    }
    // The world pose must be read before the parent changes, as it is derived from the current
    // chain.
    Matrix2D world = LocalToWorld();
    gameObject()->SetParent(parent);
    // The same pose seen from the new parent. Decompose assumes no shear, which a turned object
    // under an unevenly scaled parent can have.
    Matrix2D local = ParentToWorld().Inverse() * world;
    Vector2 t, s;
    float deg;
    local.Decompose(t, deg, s);
    SetLocalRotation(deg);
    SetLocalScale({s.x, s.y, localScale_.z});
    // Goes through the new parent's rectangle, so the anchored position absorbs the difference
    // while anchors and size delta stay.
    SetLocalPosition(t);
}

// Using the setters marks this object's layout for whatever differs; the layout marks themselves
// are not copied.
void RectTransform::CopyLayoutFrom(const RectTransform& o) {
    SetAnchors(o.anchorMin_, o.anchorMax_);
    SetPivot(o.pivot_);
    SetAnchoredPosition(o.anchoredPosition_);
    SetSizeDelta(o.sizeDelta_);
    SetLocalScale(o.localScale_);
    SetLocalRotation(o.rotation_);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    SizeChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    SizeChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SizeChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    // A layout group puts its rows back where they belong, so it runs again; elsewhere only
    // the views above need to know.
    Engine::GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (parent && ComponentLookup::GetEnabled<HorizontalOrVerticalLayoutGroup>(parent)) SizeChanged();
    else Moved();
}

void RectTransform::SetLocalScale(Engine::Vector3 v) {
    if (v.x == localScale_.x && v.y == localScale_.y && v.z == localScale_.z) return;
    localScale_ = v;
    Moved();
}

void RectTransform::SetLocalRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    Moved();
}

// Without an object there is nothing to mark yet; the value is simply stored.
void RectTransform::SizeChanged() {
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

void RectTransform::Moved() {
    if (gameObject()) LayoutRebuilder::MarkMoved(gameObject());
}

// A child coming or going changes what a group places; the object coming into the hierarchy
// (or leaving it) changes its parent's layout.
void RectTransform::OnEnable() { SizeChanged(); }
// Marks the parent rather than this object, because the siblings' places may change; a root has
// nothing to mark.
void RectTransform::OnDisable() {
    if (Engine::GameObject* parent = gameObject()->parent()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}
void RectTransform::OnTransformParentChanged() { SizeChanged(); }
void RectTransform::OnTransformChildrenChanged() { SizeChanged(); }

}  // namespace UI
