/*
 * Adds a bounded value and drag handling to the pressable control base. The value and range
 * setters all lead to the private Set, the one place that writes the value, so its limits,
 * rounding, visuals and event stay in step.
 */
#pragma once
// A value between a minimum and a maximum (optionally whole numbers) set by pressing or
// dragging along the slider; the fill rectangle and the handle follow the value.

#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_TYPE("Slider")
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UIEvent<float> onValueChanged;
    // A plain field: assigning it redraws nothing, and the new direction shows at the next
    // UpdateVisuals.
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float value() const { return value_; }
    // Listeners hear only of real changes; setting the value it already has, after clamping, stays
    // silent.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without the threshold, small movements along the track count as dragging too.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);

    // With these defaults the value and its normalised form are the same number.
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Engine::Ref<RectTransform> fillRect_;
    Engine::Ref<RectTransform> handleRect_;
};

}  // namespace UI
