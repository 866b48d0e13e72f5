/*
 * Sizes a raw image from its texture and records it in the draw list as one tinted quad.
 */
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace UI {

void RawImage::SetNativeSize() {
    if (!texture_) return;
    if (auto* rt = rectTransform()) {
        // Only the shown part counts: a 200-wide texture with a uvRect width of 0.5 gives 100.
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, texture_->width() * uvRect_.width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, texture_->height() * uvRect_.height);
    }
}

void RawImage::Populate(const UINode& node, DrawList& list) {
    DrawItem& item = list.Begin(DrawItemKind::RawImage);
    item.texture = texture_;
    item.corners = node.Corners();
    item.color = EffectiveColor(node);
    item.uvRect = uvRect_;
    list.AddQuad(item.corners, uvRect_, item.color);
    list.End();
}

}  // namespace UI
