/*
 * Slides a content rectangle behind a viewport and converts its place there to and from 0 to 1
 * positions. Bounds brings layout up to date and measures both rectangles; the normalised getters
 * and setters and ClampContent build on it. Corrections go through MoveContent, which converts
 * them to the content's parent space. A drag places the content from the start recorded in
 * OnBeginDrag and leaves a velocity, which LateUpdate plays out after release. Each of these paths
 * ends in ReportIfMoved, which compares against the last recorded position and size.
 */
#include "platform/gui/ScrollRect.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UITree.h"

namespace UI {

using Engine::Rect;
using Engine::Vector2;

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return ComponentLookup::Get<RectTransform>(gameObject());
}

// Returns false, with neither rectangle written, when content or viewport is missing. The rebuild
// comes before the content's rectangle is read, as it can change that size.
bool ScrollRect::Bounds(Rect& view, Rect& content) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return false;
    view = v->rect();
    // The content's extent depends on every row's size, not on the insides of rows out of view.
    // Shown, it takes the same pass as drawing, which does nothing when nothing changed; hidden
    // (a list set up before its screen shows) it is laid out on its own.
    if (c->gameObject()->activeInHierarchy()) {
        Engine::GameObject* top = c->gameObject();
        while (top->parent()) top = top->parent();
        LayoutRebuilder::RebuildSeen(top);
    } else {
        const Matrix2D viewToWorld = v->LocalToWorld();
        LayoutRebuilder::RebuildSeen(c->gameObject(), UITree::Bounds({viewToWorld.Apply({view.xMin(), view.yMin()}),
                                                                      viewToWorld.Apply({view.xMin(), view.yMax()}),
                                                                      viewToWorld.Apply({view.xMax(), view.yMax()}),
                                                                      viewToWorld.Apply({view.xMax(), view.yMin()})}));
    }
    Matrix2D toView = v->WorldToLocal() * c->LocalToWorld();
    Rect r = c->rect();
    // All four corners are mapped, since under rotation the content's low corner need not be
    // lowest in view space.
    content = UITree::Bounds({toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMax()}),
                              toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMax(), r.yMin()})});
    return true;
}

float ScrollRect::Normalized(int axis) {
    Rect view, content;
    if (!Bounds(view, content)) return 0;
    float viewMin = axis == 0 ? view.xMin() : view.yMin();
    float contentMin = axis == 0 ? content.xMin() : content.yMin();
    float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    // With nothing hidden the division below would hit zero or flip sign, so the answer is 1 or 0
    // only.
    if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    // View 0..100 and content -50..250 hide 200, so the result is 50 / 200 = 0.25.
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Rect view, content;
    if (!Bounds(view, content)) return;
    float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    float viewMin = axis == 0 ? view.xMin() : view.yMin();
    float contentMin = axis == 0 ? content.xMin() : content.yMin();
    // Inverts Normalized: in the same example 0.25 asks for a content minimum of 0 - 0.25 * 200 =
    // -50. The value is not clamped here; LateUpdate pulls an overshoot back.
    float target = viewMin - value * hidden;
    Vector2 delta = axis == 0 ? Vector2{target - contentMin, 0} : Vector2{0, target - contentMin};
    MoveContent(delta);
    ReportIfMoved();
}

Vector2 ScrollRect::normalizedPosition() { return {Normalized(0), Normalized(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    // Each axis moves and reports on its own, so a listener can hear the new x with the old y.
    SetNormalized(0, v.x);
    SetNormalized(1, v.y);
}
float ScrollRect::horizontalNormalizedPosition() { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
float ScrollRect::verticalNormalizedPosition() { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

void ScrollRect::MoveContent(Vector2 deltaInView) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // The delta is in viewport space; the content moves in its parent's space.
    Matrix2D viewToParent = c->ParentToWorld().Inverse() * v->LocalToWorld();
    Vector2 d = viewToParent.ApplyVector(deltaInView);
    c->SetAnchoredPosition(c->anchoredPosition() + d);
}

void ScrollRect::ClampContent() {
    if (movementType == MovementType::Unrestricted) return;
    Rect view, content;
    if (!Bounds(view, content)) return;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        float vMin = axis == 0 ? view.xMin() : view.yMin(), vMax = axis == 0 ? view.xMax() : view.yMax();
        float cMin = axis == 0 ? content.xMin() : content.yMin(), cMax = axis == 0 ? content.xMax() : content.yMax();
        float d = 0;
        // View 0..100 with content 10..50 moves up by 50 vertically, or left by 10 horizontally.
        // Larger content moves only when a gap shows: content 20..320 gets -20.
        if (cMax - cMin <= vMax - vMin) {
            // Content smaller than the view: keep its top (vertical) or left edge in place.
            d = axis == 1 ? vMax - cMax : vMin - cMin;
        } else if (cMin > vMin) {
            d = vMin - cMin;
        } else if (cMax < vMax) {
            d = vMax - cMax;
        }
        if (axis == 0) delta.x = d;
        else delta.y = d;
    }
    // Tiny differences are left alone so that rounding does not nudge the content every frame.
    if (std::fabs(delta.x) > 0.001f || std::fabs(delta.y) > 0.001f) MoveContent(delta);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content_.Get();
    if (!v || !c) return;
    dragging_ = true;
    velocity_ = {};
    // The pointer is kept in viewport space but the content's start in its parent's space; OnDrag
    // converts between the two.
    pointerStartLocal_ = v->WorldToLocal().Apply(e.canvasPosition);
    contentStartPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewport();
    RectTransform* c = content_.Get();
    if (!dragging_ || !v || !c) return;
    Vector2 local = v->WorldToLocal().Apply(e.canvasPosition);
    Vector2 pointerDelta = local - pointerStartLocal_;
    if (!horizontal) pointerDelta.x = 0;
    if (!vertical) pointerDelta.y = 0;
    Vector2 before = c->anchoredPosition();
    Matrix2D viewToParent = c->ParentToWorld().Inverse() * v->LocalToWorld();
    // Placed from the drag's start rather than the last event, so movement lost to clamping does
    // not add up and the content meets the finger again on the way back.
    c->SetAnchoredPosition(contentStartPosition_ + viewToParent.ApplyVector(pointerDelta));
    ClampContent();
    float dt = Engine::Time::unscaledDeltaTime();
    // Measured after clamping, so content held at an edge gains no speed. A zero time step keeps
    // the previous velocity.
    if (dt > 0) velocity_ = (c->anchoredPosition() - before) / dt;
    ReportIfMoved();
}

// The velocity stays, and LateUpdate glides on from it.
void ScrollRect::OnEndDrag(PointerEventData& e) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    float dt = Engine::Time::unscaledDeltaTime();
    if (!dragging_ && inertia && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        // Raising the rate to the elapsed time makes the decay independent of frame rate: at
        // 0.135, a speed of 1000 falls to 135 after one second however many frames that took.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        // Decay alone approaches zero without reaching it, so slow movement is cut off here.
        if (velocity_.magnitude() < 1) velocity_ = {};
        Vector2 v = velocity_;
        if (!horizontal) v.x = 0;
        if (!vertical) v.y = 0;
        c->SetAnchoredPosition(c->anchoredPosition() + v * dt);
    } else if (!inertia) {
        velocity_ = {};
    }
    // Runs even without a glide, so content or a viewport that changed size is pulled back into
    // range. During a drag, OnDrag does this itself.
    if (!dragging_) ClampContent();
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vector2 pos = c->anchoredPosition();
    Vector2 size = c->rect().size();
    if (pos == lastContentPosition_ && size == lastContentSize_) return;
    // The initial 1e30 marks that nothing was recorded yet; the first call stores its values
    // without notifying. This must be read before the next line overwrites it.
    bool first = lastContentPosition_.x > 1e29f;
    // Stored before the event fires, so a listener that calls back in without moving the content
    // does not trigger it again.
    lastContentPosition_ = pos;
    lastContentSize_ = size;
    if (!first) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace UI
