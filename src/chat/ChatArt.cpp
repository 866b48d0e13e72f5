/*
 * Makes white rounded boxes with smooth edges, keeping one texture per shape in a static map and
 * computing its pixels only when the deferred texture asks for them.
 */
#include "chat/ChatArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/Texture.h"

namespace ChatArt {

UI::Sprite RoundedBox(Engine::Vector2 size, float radius) {
    const int w = std::max(2, static_cast<int>(std::lround(size.x / 2)));
    const int h = std::max(2, static_cast<int>(std::lround(size.y / 2)));
    // Halved like the sides, then held to half the shorter one, where the ends become semicircles.
    // A 110 by 84 box of radius 16 becomes 55 by 42 with r = 8.
    const float r = std::clamp(radius / 2, 0.0f, std::min(w, h) / 2.0f);
    static std::map<std::tuple<int, int, int>, Engine::TexturePtr> made;
    Engine::TexturePtr& texture = made[{w, h, static_cast<int>(r * 10)}];
    if (!texture) {
        // Drawn when first shown, and again after the renderer let the pixels go.
        texture = std::make_shared<Engine::Texture>();
        texture->SetName("RoundedBox");
        // The sizes are captured by value because the drawing runs after this function has
        // returned.
        texture->SetDeferred(w, h, [w, h, r](std::vector<uint8_t>& rgba) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    // Distance outside the inner rectangle whose corners are the arcs' centres.
                    float px = x + 0.5f, py = y + 0.5f;
                    float dx = std::max({r - px, 0.0f, px - (w - r)});
                    float dy = std::max({r - py, 0.0f, py - (h - r)});
                    // A pixel centre on the arc gets 0.5, one half a pixel further in gets 1, and
                    // one half a pixel further out gets 0.
                    float alpha = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
                    uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
                }
            }
            return true;
        });
    }
    return UI::Sprite(texture, "RoundedBox");
}

}  // namespace ChatArt
