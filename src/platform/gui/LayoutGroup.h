#pragma once
// Lays the active children of an object out in a row or a column: padding, spacing (which may
// be negative, to overlap), child alignment, whether the group sets the children's sizes and
// whether spare space is shared among them. Runs in the layout pass before raycasts and
// drawing (LayoutRebuilder).

#include <tuple>

#include "platform/engine/Component.h"
#include "platform/gui/TextAnchor.h"

namespace UI {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class HorizontalOrVerticalLayoutGroup : public Engine::Component {
    ENGINE_TYPE("HorizontalOrVerticalLayoutGroup")
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    virtual bool isVertical() const = 0;

    // Sizes the group asks for along an axis (0 horizontal, 1 vertical).
    float PreferredSize(int axis) const;
    float MinSize(int axis) const;
    // Places the children along one axis.
    void SetChildrenAlongAxis(int axis);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    using Settings = std::tuple<RectOffset, float, TextAnchor, bool, bool, bool, bool, bool>;
    Settings CurrentSettings() const {
        return {padding,
                spacing,
                childAlignment,
                childControlWidth,
                childControlHeight,
                childForceExpandWidth,
                childForceExpandHeight,
                reverseArrangement};
    }
    Settings laidOutSettings_;

    // The children's sizes summed along the layout direction (maximum across it), with
    // spacing and padding; `measure` gives a controlled child's size.
    float ContentSize(int axis, float (*measure)(Engine::GameObject*, int)) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE("HorizontalLayoutGroup")
public:
    bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_TYPE("VerticalLayoutGroup")
public:
    bool isVertical() const override { return true; }
};

}  // namespace UI
