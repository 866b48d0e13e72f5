#pragma once
// A texture drawn over the rectangle without a sprite: video frames, camera frames and
// render targets. uvRect picks the part of the texture shown (flip with a negative size).

#include "platform/engine/Texture.h"
#include "platform/ui/Graphic.h"

namespace UI {

class RawImage : public Graphic {
    ENGINE_TYPE("RawImage")
public:
    const Engine::TexturePtr& texture() const { return texture_; }
    void SetTexture(Engine::TexturePtr t) { texture_ = std::move(t); }
    Engine::Rect uvRect() const { return uvRect_; }
    void SetUVRect(Engine::Rect r) { uvRect_ = r; }

    void SetNativeSize();
    void Populate(const UINode& node, DrawList& list) override;

private:
    Engine::TexturePtr texture_;
    Engine::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace UI
