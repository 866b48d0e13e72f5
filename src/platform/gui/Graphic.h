#pragma once
// The base of everything drawn: a colour, whether it catches raycasts, and how it turns into
// draw items. Selectables tint it through a separate tint colour so that the authored colour
// stays what the app set.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/UITree.h"

namespace UI {

class RectTransform;

class Graphic : public Engine::Component {
    ENGINE_TYPE("Graphic")
public:
    Engine::Color color() const { return color_; }
    void SetColor(Engine::Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    // Multiplied into the colour when drawn (selectable transitions, toggle marks).
    Engine::Color tint() const { return tint_; }
    void SetTint(Engine::Color c) { tint_ = c; }

    RectTransform* rectTransform() const;
    // What the graphic shows, in draw-list units, with the node's alpha applied.
    virtual void Populate(const UINode& node, DrawList& list) {}
    // Whether everything the graphic draws lies inside its rectangle; such a graphic is not
    // populated when its rectangle is clipped away entirely.
    virtual bool StaysInsideRect() const { return true; }
    // Whether the graphic, at the node, is hit at a canvas point (inside its rect by default).
    virtual bool IsRaycastHit(const UINode& node, Engine::Vector2 canvasPoint) const {
        return node.ContainsWorldPoint(canvasPoint);
    }
    // Colour with tint and the node's group alpha applied.
    Engine::Color EffectiveColor(const UINode& node) const {
        Engine::Color c = color_ * tint_;
        c.a *= node.alpha;
        return c;
    }

protected:
    Engine::Color color_ = Engine::Color::white();
    Engine::Color tint_ = Engine::Color::white();
    bool raycastTarget_ = true;
};

}  // namespace UI
