#include "platform/gui/RawImage.h"

#include <cmath>

#include "platform/gui/RectTransform.h"

namespace UI {

void RawImage::SetNativeSize() {
    if (!texture_) return;
    if (auto* rt = rectTransform()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture_->width() * uvRect_.width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture_->height() * uvRect_.height);
    }
}

float RawImage::GetMaterialFloat(const std::string& name, float fallback) const {
    auto it = material_.find(name);
    return it == material_.end() ? fallback : it->second;
}

void RawImage::Populate(const UINode& node, DrawList& list) {
    DrawItem& item = list.Begin(DrawItemKind::RawImage);
    item.texture = texture_;
    item.corners = node.Corners();
    item.color = EffectiveColor(node);
    item.uvRect = uvRect_;
    float rotation = GetMaterialFloat("_Rotation", 0);
    float scale = GetMaterialFloat("_Scale", 1);
    if (rotation == 0 && scale == 1) {
        list.AddQuad(item.corners, uvRect_, item.color);
    } else {
        // Each corner samples the texture point that the turned and mirrored picture puts
        // there: undo the turn, then the mirror, around the centre of the sampled part.
        Engine::Vector2 centre{uvRect_.x + uvRect_.width / 2, uvRect_.y + uvRect_.height / 2};
        float c = std::cos(rotation), s = std::sin(rotation);
        auto sample = [&](float du, float dv) {
            // du, dv: the corner's offset in the sampled part, v growing upwards here.
            float tu = c * du + s * dv, tv = -s * du + c * dv;
            if (scale != 0) tu /= scale;
            return Engine::Vector2{centre.x + tu * uvRect_.width, centre.y - tv * uvRect_.height};
        };
        // Corners are BL, TL, TR, BR.
        const Engine::Vector2 uv[4] = {sample(-0.5f, -0.5f), sample(-0.5f, 0.5f), sample(0.5f, 0.5f),
                                       sample(0.5f, -0.5f)};
        for (int i : {0, 1, 2, 0, 2, 3}) list.AddVertex(item.corners[i], uv[i], item.color);
    }
    list.End();
}

}  // namespace UI
