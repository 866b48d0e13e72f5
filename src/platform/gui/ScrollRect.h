#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport (clipped by the
// viewport's mask), kept inside the content's bounds, with inertia after a fling. Normalised
// positions run from 0 (left / bottom) to 1 (right / top); onValueChanged reports them
// whenever the content moves.

#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/EventData.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class RectTransform;

class ScrollRect : public Engine::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    ENGINE_TYPE("ScrollRect")
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UIEvent<Engine::Vector2> onValueChanged;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second

    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    // The visible window; the scroll view's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { viewport_ = r; }

    Engine::Vector2 normalizedPosition();
    void SetNormalizedPosition(Engine::Vector2 v);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    Engine::Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override { velocity_ = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    // Content and viewport bounds in the viewport's local space.
    bool Bounds(Engine::Rect& view, Engine::Rect& content);
    void SetNormalized(int axis, float value);
    float Normalized(int axis);
    void MoveContent(Engine::Vector2 delta);
    void ClampContent();
    void ReportIfMoved();

    Engine::Ref<RectTransform> content_;
    Engine::Ref<RectTransform> viewport_;
    Engine::Vector2 velocity_;
    Engine::Vector2 pointerStartLocal_;
    Engine::Vector2 contentStartPosition_;
    Engine::Vector2 lastContentPosition_{1e30f, 1e30f};
    Engine::Vector2 lastContentSize_;
    bool dragging_ = false;
};

}  // namespace UI
