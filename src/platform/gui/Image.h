#pragma once
// A sprite (or a plain colour when it has none) stretched over its rectangle, optionally
// keeping the sprite's aspect, or filled partially (horizontal, vertical or radial) by
// fillAmount, as progress bars and countdown circles do.

#include "platform/gui/Graphic.h"
#include "platform/gui/Sprite.h"

namespace UI {

class Image : public Graphic {
    ENGINE_TYPE("Image")
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: horizontal Left = 0 / Right = 1; vertical Bottom = 0 / Top = 1;
    // radial 360 (about the centre) Bottom = 0, Right = 1, Top = 2, Left = 3; radial 180
    // (about the middle of that edge) Bottom = 0, Left = 1, Top = 2, Right = 3; radial 90
    // (about that corner) BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3.

    const Sprite& sprite() const { return sprite_; }
    // A sprite of another size changes what a layout group gives the image.
    void SetSprite(Sprite s);
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // Resizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    // The drawn part of the rectangle (smaller than it when the aspect is preserved).
    Engine::Rect DrawnRect(const Engine::Rect& rect) const;

    void Populate(const UINode& node, DrawList& list) override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace UI
