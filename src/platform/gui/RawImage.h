#pragma once
// A texture drawn over the rectangle without a sprite: video frames, camera frames and
// render targets. uvRect picks the part of the texture shown (flip with a negative size).
// Two material parameters turn the picture inside the rectangle, as camera pictures need:
// "_Rotation" (radians, counter-clockwise, so a sensor's clockwise angle undoes itself) and
// "_Scale" (the horizontal scale: -1 shows the picture mirrored left to right).

#include <map>
#include <string>

#include "platform/engine/Texture.h"
#include "platform/gui/Graphic.h"

namespace UI {

class RawImage : public Graphic {
    ENGINE_TYPE("RawImage")
public:
    const Engine::TexturePtr& texture() const { return texture_; }
    void SetTexture(Engine::TexturePtr t) { texture_ = std::move(t); }
    Engine::Rect uvRect() const { return uvRect_; }
    void SetUVRect(Engine::Rect r) { uvRect_ = r; }

    void SetNativeSize();
    void SetMaterialFloat(const std::string& name, float value) { material_[name] = value; }
    // fallback when the parameter was never set.
    float GetMaterialFloat(const std::string& name, float fallback = 0) const;
    void Populate(const UINode& node, DrawList& list) override;

private:
    Engine::TexturePtr texture_;
    Engine::Rect uvRect_{0, 0, 1, 1};
    std::map<std::string, float> material_;
};

}  // namespace UI
