/*
 * Paints each button glyph in code: Paint asks a shape test about every pixel and stores the
 * answer as alpha. The shapes are formulas in a square from -1 to 1, so they don't depend on
 * kPixels. Each public function keeps its sprite in a static, painted at the first call and handed
 * out again later.
 */
#include "videos/PlayerIcons.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace PlayerIcons {
namespace {

constexpr int kPixels = 96;

// A white glyph where inside(x, y) holds; x and y run from -1 to 1, y up.
UI::Sprite Paint(const std::string& name, const std::function<bool(float, float)>& inside) {
    auto texture = std::make_shared<Engine::Texture>(kPixels, kPixels);
    texture->SetName(name);
    std::vector<uint8_t>& rgba = texture->MutablePixels();
    for (int py = 0; py < kPixels; ++py) {
        for (int px = 0; px < kPixels; ++px) {
            // Samples at pixel centres, which keeps the glyph symmetric: px 0 gives about -0.99
            // and px 95 about 0.99. Rows run downwards, so y is flipped.
            float x = (px + 0.5f) / kPixels * 2 - 1;
            float y = 1 - (py + 0.5f) / kPixels * 2;
            uint8_t* p = &rgba[(static_cast<size_t>(py) * kPixels + px) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = inside(x, y) ? 255 : 0;
        }
    }
    return UI::Sprite(texture, name);
}

bool Speaker(float x, float y) {
    bool box = x > -0.8f && x < -0.4f && std::fabs(y) < 0.25f;
    // The cone's half-height grows from 0.25 at x = -0.4 to 0.88 at x = 0.05.
    bool cone = x >= -0.4f && x < 0.05f && std::fabs(y) < 0.25f + (x + 0.4f) * 1.4f;
    return box || cone;
}

}  // namespace

UI::Sprite Play() {
    // A triangle pointing right: its half-height shrinks from about 0.74 at x = -0.5 to 0 at x =
    // 0.7.
    static const UI::Sprite sprite =
        Paint("IconPlay", [](float x, float y) { return x > -0.5f && x < 0.7f && std::fabs(y) < (0.7f - x) * 0.62f; });
    return sprite;
}

UI::Sprite Pause() {
    static const UI::Sprite sprite = Paint("IconPause", [](float x, float y) {
        return std::fabs(y) < 0.65f && ((x > -0.55f && x < -0.15f) || (x > 0.15f && x < 0.55f));
    });
    return sprite;
}

UI::Sprite SoundOn() {
    static const UI::Sprite sprite = Paint("IconSoundOn", [](float x, float y) {
        float r = std::sqrt((x - 0.05f) * (x - 0.05f) + y * y);
        // Two rings around the cone's mouth, cut to a wedge that opens to the right.
        bool wave = x > 0.2f && ((r > 0.35f && r < 0.5f) || (r > 0.65f && r < 0.8f)) && std::fabs(y) < x * 1.1f;
        return Speaker(x, y) || wave;
    });
    return sprite;
}

UI::Sprite SoundOff() {
    static const UI::Sprite sprite = Paint("IconSoundOff", [](float x, float y) {
        bool cross = x > 0.25f && x < 0.85f && std::fabs(y) < 0.3f &&
                     (std::fabs((x - 0.55f) - y) < 0.1f || std::fabs((x - 0.55f) + y) < 0.1f);
        return Speaker(x, y) || cross;
    });
    return sprite;
}

}  // namespace PlayerIcons
