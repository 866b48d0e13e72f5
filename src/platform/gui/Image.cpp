#include "platform/gui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"

namespace UI {

using Engine::Rect;
using Engine::Vector2;

void Image::SetSprite(Sprite s) {
    const bool resized = s.size() != sprite_.size();
    sprite_ = std::move(s);
    if (resized) LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    if (auto* rt = rectTransform()) {
        Vector2 s = sprite_.size();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
    }
}

Rect Image::DrawnRect(const Rect& r) const {
    if (!preserveAspect_ || !sprite_) return r;
    Vector2 s = sprite_.size();
    if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = s.x / s.y;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

namespace {

// Where a ray from a point of the unit square [0,1]^2, at an angle (radians, counter-clockwise
// from +x), leaves the square.
Vector2 SquareExit(Vector2 from, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e9f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, ((dx > 0 ? 1.0f : 0.0f) - from.x) / dx);
    if (std::fabs(dy) > 1e-6f) t = std::min(t, ((dy > 0 ? 1.0f : 0.0f) - from.y) / dy);
    return {from.x + dx * t, from.y + dy * t};
}

// The pivot and starting angle of a radial fill. 360 turns about the centre from an edge's
// middle (origins bottom, right, top, left); 180 about the middle of an edge (bottom, left,
// top, right) from one neighbouring edge to the other; 90 about a corner (bottom-left,
// top-left, top-right, bottom-right) from one side to the other.
struct RadialSetup {
    Vector2 pivot;
    float start;
    float turn;
};

RadialSetup Radial(Image::FillMethod method, int origin, bool clockwise) {
    const float pi = Engine::Mathf::PI;
    int o = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::Radial360) {
        static const float kStart[4] = {-0.5f * pi, 0.0f, 0.5f * pi, pi};
        return {{0.5f, 0.5f}, kStart[o], 2 * pi};
    }
    if (method == Image::FillMethod::Radial180) {
        static const Vector2 kPivot[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {0.5f * pi, 0.0f, -0.5f * pi, pi};
        return {kPivot[o], kInward[o] + (clockwise ? 0.5f : -0.5f) * pi, pi};
    }
    static const Vector2 kPivot[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float kDiagonal[4] = {0.25f * pi, -0.25f * pi, -0.75f * pi, 0.75f * pi};
    return {kPivot[o], kDiagonal[o] + (clockwise ? 0.25f : -0.25f) * pi, 0.5f * pi};
}

}  // namespace

void Image::Populate(const UINode& node, DrawList& list) {
    Engine::Color c = EffectiveColor(node);
    Rect r = DrawnRect(node.rect);
    Rect uv = sprite_.uvRect();
    // Unit-square coordinates (u right, v up) to canvas position and texture coordinates.
    auto emit = [&](Vector2 unit) {
        Vector2 local{r.x + r.width * unit.x, r.y + r.height * unit.y};
        Vector2 tex{uv.x + uv.width * unit.x, uv.y + uv.height * (1 - unit.y)};
        list.AddVertex(node.world.Apply(local), tex, c);
    };

    DrawItem& item = list.Begin(DrawItemKind::Image);
    item.texture = sprite_.texture;
    item.corners = {node.world.Apply({r.xMin(), r.yMin()}), node.world.Apply({r.xMin(), r.yMax()}),
                    node.world.Apply({r.xMax(), r.yMax()}), node.world.Apply({r.xMax(), r.yMin()})};
    item.color = c;
    item.uvRect = uv;
    if (type_ == Type::Filled) {
        item.fillMethod = static_cast<int>(fillMethod_);
        item.fillAmount = fillAmount_;
        item.fillOrigin = fillOrigin_;
        item.fillClockwise = fillClockwise_;
    }

    auto quad = [&](Vector2 a, Vector2 b) {  // unit-square sub-rectangle from a to b
        emit({a.x, a.y});
        emit({a.x, b.y});
        emit({b.x, b.y});
        emit({a.x, a.y});
        emit({b.x, b.y});
        emit({b.x, a.y});
    };

    if (type_ != Type::Filled || fillAmount_ >= 1.0f) {
        quad({0, 0}, {1, 1});
    } else if (fillAmount_ <= 0) {
        // nothing to draw
    } else if (fillMethod_ == FillMethod::Horizontal) {
        if (fillOrigin_ == 1) quad({1 - fillAmount_, 0}, {1, 1});
        else quad({0, 0}, {fillAmount_, 1});
    } else if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == 1) quad({0, 1 - fillAmount_}, {1, 1});
        else quad({0, 0}, {1, fillAmount_});
    } else {
        RadialSetup radial = Radial(fillMethod_, fillOrigin_, fillClockwise_);
        float sweep = radial.turn * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
        float lo = std::min(radial.start, radial.start + sweep), hi = std::max(radial.start, radial.start + sweep);
        // Break the sweep where it passes a corner of the square, so that each triangle's far
        // side lies along one edge.
        std::vector<float> angles{radial.start};
        std::vector<float> corners;
        const Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (Vector2 c : kCorners) {
            Vector2 d = c - radial.pivot;
            if (d.magnitude() < 1e-6f) continue;  // the pivot's own corner
            float a = std::atan2(d.y, d.x);
            for (int k = -2; k <= 2; ++k) {
                float ak = a + static_cast<float>(k) * 2 * Engine::Mathf::PI;
                if (ak > lo && ak < hi) corners.push_back(ak);
            }
        }
        std::sort(corners.begin(), corners.end());
        if (sweep < 0) std::reverse(corners.begin(), corners.end());
        angles.insert(angles.end(), corners.begin(), corners.end());
        angles.push_back(radial.start + sweep);
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            emit(radial.pivot);
            emit(SquareExit(radial.pivot, angles[i]));
            emit(SquareExit(radial.pivot, angles[i + 1]));
        }
    }
    list.End();
}

}  // namespace UI
