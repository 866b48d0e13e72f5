/*
 * Turns presses and drags along a track into a bounded value and mirrors that value in the anchors
 * of a fill and a handle. Pointer positions become a 0 to 1 fraction in UpdateFromPointer, then a
 * value, and arrive in Set, which clamps, stores, redraws and notifies in that order. Changing a
 * limit or the rounding sends the current value through Set again.
 */
#include "platform/gui/Slider.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/gui/RectTransform.h"

namespace UI {

float Slider::Clamp(float v) const {
    v = Engine::Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    // Raising the minimum to 5 with the value at 3 moves the value to 5 and notifies listeners.
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0 instead of dividing by zero.
    if (Engine::Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Engine::Mathf::InverseLerp(minValue_, maxValue_, value_);
}
void Slider::SetNormalizedValue(float v) { SetValue(Engine::Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float next = Clamp(v);
    // An unchanged value still needs a redraw, because the range may have moved: 5 is halfway in
    // 0..10 but a quarter of 0..20.
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    value_ = next;
    // Redrawn before notifying, so listeners find the fill and handle already in step with the
    // value.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    // At 0.25 the fill spans anchors 0..0.25, or 0.75..1 when reversed. Anchors on the other axis
    // are kept.
    if (RectTransform* fill = fillRect_.Get()) {
        Engine::Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        if (axis == 0) {
            mn.x = reverse ? 1 - n : 0;
            mx.x = reverse ? 1 : n;
        } else {
            mn.y = reverse ? 1 - n : 0;
            mx.y = reverse ? 1 : n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Engine::Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        // The handle's two anchors meet at one point, 0.25 or 0.75 in the same case.
        float at = reverse ? 1 - n : n;
        if (axis == 0) mn.x = mx.x = at;
        else mn.y = mx.y = at;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The track is the handle's (or fill's) parent rectangle, else the slider's own.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.Get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect_.Get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    if (!track) return;
    Engine::Vector2 local = track->WorldToLocal().Apply(e.canvasPosition);
    Engine::Rect r = track->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // On a track 200 wide starting at -100, a pointer at -50 gives 0.25, which right to left
    // becomes 0.75. A track without size gives 0 before that flip.
    float n =
        horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = Engine::Mathf::Clamp01(n);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class handles the pressed state and selection first; then the value jumps to the
    // pressed point.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Asked on every drag event, so a slider disabled mid-drag stops following the pointer.
    if (IsInteractable()) UpdateFromPointer(e);
}

}  // namespace UI
