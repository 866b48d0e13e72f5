#pragma once
// Clips everything drawn below this object (itself included) to its rectangle, for drawing
// and for raycasts. Scroll view viewports carry one. The clip is the axis-aligned bounds of
// the rectangle in canvas units.

#include "platform/engine/Component.h"
#include "platform/gui/LayoutRebuilder.h"

namespace UI {

class Mask : public Engine::Component {
    ENGINE_TYPE("Mask")
public:
    // Whether the graphic on the mask object itself is drawn.
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

protected:
    // A clip coming or going changes which rows of a list are in view.
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }
    void OnDisable() override { LayoutRebuilder::MarkLayoutForRebuild(gameObject()); }

private:
    bool showMaskGraphic_ = true;
};

// The rectangle-only mask; behaves like Mask.
class RectMask2D : public Mask {
    ENGINE_TYPE("RectMask2D")
};

}  // namespace UI
