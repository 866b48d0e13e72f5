#pragma once
// The transform of every UI object: a rectangle placed by anchors (fractions of the parent's
// rectangle), a pivot, an anchored position and a size delta, then scaled and rotated about
// the pivot. World coordinates are canvas units (1080 x 1920, origin bottom-left, y up).
//
// An object without a RectTransform parent is placed in the canvas rectangle itself.

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Matrix2D.h"

namespace UI {

class RectTransform : public Engine::Component {
    ENGINE_TYPE("RectTransform")
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Engine::Vector2 anchorMin() const { return anchorMin_; }
    Engine::Vector2 anchorMax() const { return anchorMax_; }
    Engine::Vector2 pivot() const { return pivot_; }
    Engine::Vector2 anchoredPosition() const { return anchoredPosition_; }
    Engine::Vector2 sizeDelta() const { return sizeDelta_; }
    Engine::Vector3 localScale() const { return localScale_; }
    // Rotation about the z axis in degrees.
    float localRotation() const { return rotation_; }
    Engine::Vector3 localEulerAngles() const { return {0, 0, rotation_}; }

    // Every change marks the layout that depends on it (LayoutRebuilder): a size, anchor or
    // pivot change lays this object out again, with the group that places it; a move, turn or
    // scale only tells views that rows may have come into sight.
    void SetAnchorMin(Engine::Vector2 v) { SetAnchors(v, anchorMax_); }
    void SetAnchorMax(Engine::Vector2 v) { SetAnchors(anchorMin_, v); }
    void SetAnchors(Engine::Vector2 min, Engine::Vector2 max);
    void SetPivot(Engine::Vector2 v);
    void SetAnchoredPosition(Engine::Vector2 v);
    void SetSizeDelta(Engine::Vector2 v);
    void SetLocalScale(Engine::Vector3 v);
    void SetLocalRotation(float degrees);
    void SetLocalEulerAngles(Engine::Vector3 v) { SetLocalRotation(v.z); }

    // Corner offsets from the anchors (lower-left and upper-right).
    Engine::Vector2 offsetMin() const;
    Engine::Vector2 offsetMax() const;
    void SetOffsetMin(Engine::Vector2 v);
    void SetOffsetMax(Engine::Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Engine::Rect rect() const;
    // The parent's local rectangle (the canvas rectangle for a root).
    Engine::Rect ParentRect() const;
    RectTransform* parentRect() const;

    // The pivot's position in the parent's local space.
    Engine::Vector2 localPosition() const;
    void SetLocalPosition(Engine::Vector2 p);
    // The pivot's position in canvas units.
    Engine::Vector2 position() const;
    void SetPosition(Engine::Vector2 p);
    // Rotation about z in world space (sum of the chain).
    float rotation() const;
    // Product of the local scales up the chain.
    Engine::Vector2 lossyScale() const;

    Matrix2D LocalMatrix() const;
    Matrix2D LocalToWorld() const;
    // The world transform of the parent's local space.
    Matrix2D ParentToWorld() const;
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    std::array<Engine::Vector2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Engine::Rect WorldRect() const;
    // Whether a canvas point lies inside the (possibly rotated) rectangle.
    bool ContainsWorldPoint(Engine::Vector2 p) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Collapses the anchors of one axis onto a parent edge and places the rectangle at an
    // inset from that edge with the given size (what layout groups do).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Re-parents. worldPositionStays keeps the world position, rotation and scale (the
    // anchors and size delta are kept); otherwise the local layout values are kept as they are.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    void SetParent(Engine::GameObject* parent, bool worldPositionStays = true);

    // Copies every layout value from another transform.
    void CopyLayoutFrom(const RectTransform& other);

    // The transform of an object, or null.
    static RectTransform* Of(const Engine::GameObject* go) {
        return go ? ComponentLookup::Get<RectTransform>(go) : nullptr;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

public:
    // What the layout pass has still to do here; LayoutRebuilder sets and clears these.
    struct LayoutMarks {
        bool dirty = false;       // lay this subtree out again
        bool below = false;       // something below is dirty or moved
        bool moved = false;       // moved within its parent
        bool stale = false;       // a row whose insides were left out while out of view
        bool staleBelow = false;  // some row below is stale
    };
    LayoutMarks& layoutMarks() { return layoutMarks_; }

private:
    void SizeChanged();
    void Moved();

    LayoutMarks layoutMarks_;
    Engine::Vector2 anchorMin_{0.5f, 0.5f};
    Engine::Vector2 anchorMax_{0.5f, 0.5f};
    Engine::Vector2 pivot_{0.5f, 0.5f};
    Engine::Vector2 anchoredPosition_{0, 0};
    Engine::Vector2 sizeDelta_{100, 100};
    Engine::Vector3 localScale_{1, 1, 1};
    float rotation_ = 0;
};

// Geometry of a rectangle in a parent rectangle, shared by the transform and the tree walks.
namespace RectMath {
Engine::Rect LocalRect(Engine::Vector2 parentSize, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                       Engine::Vector2 sizeDelta, Engine::Vector2 pivot);
Engine::Vector2 LocalPosition(const Engine::Rect& parentRect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                              Engine::Vector2 pivot, Engine::Vector2 anchoredPosition);
}  // namespace RectMath

}  // namespace UI
