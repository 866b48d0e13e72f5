#pragma once
// Paints moving colour bars into a texture every frame, so a raw image shows motion the way a
// playing video does and the renderer has to upload a changed picture each frame.

#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

namespace Nocturo::Demo {

class TestPattern : public Engine::Component {
    ENGINE_TYPE("Nocturo.Demo.TestPattern")
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;
    // Bars move this many pixels a second.
    static constexpr float kSpeed = 40;

    TestPattern();
    const Engine::TexturePtr& texture() const { return texture_; }
    void Paint(float seconds);

protected:
    void Update() override;

private:
    Engine::TexturePtr texture_;
};

}  // namespace Nocturo::Demo
