#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/RectTransform.h"

namespace UI {

using Engine::Rect;
using Engine::Vector2;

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

// A point of the unit square [0,1]^2 where a ray from its centre at an angle (radians,
// counter-clockwise from +x) leaves it.
Vector2 SquareEdgePoint(float angle) {
    float cx = std::cos(angle), cy = std::sin(angle);
    float m = std::max(std::fabs(cx), std::fabs(cy));
    return {0.5f + 0.5f * cx / m, 0.5f + 0.5f * cy / m};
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
        if (fillOrigin_ == 1)
            quad({1 - fillAmount_, 0}, {1, 1});
        else
            quad({0, 0}, {fillAmount_, 1});
    } else if (fillMethod_ == FillMethod::Vertical) {
        if (fillOrigin_ == 1)
            quad({0, 1 - fillAmount_}, {1, 1});
        else
            quad({0, 0}, {1, fillAmount_});
    } else {
        // Radial fills sweep about the centre from the origin side; 90 and 180 are drawn as
        // 360 sweeps of a quarter and a half turn.
        const float pi = Engine::Mathf::PI;
        float turn = fillMethod_ == FillMethod::Radial90 ? 0.5f * pi : fillMethod_ == FillMethod::Radial180 ? pi : 2 * pi;
        static const float kOrigins[4] = {-0.5f * pi, 0.0f, 0.5f * pi, pi};  // bottom, right, top, left
        float start = kOrigins[std::clamp(fillOrigin_, 0, 3)];
        float sweep = turn * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
        // Break the sweep at the square's corners so that each piece lies on one edge.
        std::vector<float> angles{start};
        float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
        std::vector<float> corners;
        for (int k = -8; k <= 8; ++k) {
            float a = pi * 0.25f + k * pi * 0.5f;
            if (a > lo && a < hi) corners.push_back(a);
        }
        if (sweep < 0) std::reverse(corners.begin(), corners.end());
        angles.insert(angles.end(), corners.begin(), corners.end());
        angles.push_back(start + sweep);
        for (size_t i = 0; i + 1 < angles.size(); ++i) {
            emit({0.5f, 0.5f});
            emit(SquareEdgePoint(angles[i]));
            emit(SquareEdgePoint(angles[i + 1]));
        }
    }
    list.End();
}

}  // namespace UI
