#pragma once
// Keeps the hub clear of the bottom ad slot. The screens of the hub and the bottom bar are laid
// out on the full 1080 x 1920 canvas; whenever the banner or the MREC may show, this component
// fits that design, scaled evenly and centred, into the part of the canvas above the slot, so
// no ad ever lies over a control. A backdrop in the night colour fills the canvas behind, so
// the narrower design shows no holes at its sides.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"

namespace UI {
class RectTransform;
}

class AdSlotFrame : public Engine::Component {
    ENGINE_TYPE("AdSlotFrame")
public:
    static constexpr float kCanvasHeight = 1920;
    static constexpr float kCanvasWidth = 1080;

    // Adds the frame and its backdrop to a canvas.
    static AdSlotFrame* Create(Engine::GameObject* canvas);

    // Puts an object placed on the canvas into the frame; where it stands now is its design.
    void Frame(Engine::GameObject* go);
    // Fits the framed objects above a slot of the given height (0: the full canvas).
    void Apply(float slotHeight);
    // Applies the slot height that the ad orchestrator reserves now.
    void Refresh();
    float slotHeight() const { return slotHeight_; }
    // The even scale of the framed design.
    float scale() const { return (kCanvasHeight - slotHeight_) / kCanvasHeight; }

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    struct Framed {
        Engine::Ref<UI::RectTransform> rect;
        Engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Engine::Vector3 localScale;
        Engine::Rect design;  // in canvas units
    };
    void Fit(Framed& framed) const;

    std::vector<Framed> framed_;
    float slotHeight_ = 0;
};
