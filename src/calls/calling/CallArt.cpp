/*
 * Builds the call screen's pictures from distance functions instead of image files. Small shapes
 * are joined with min and cut with max, and Draw turns the resulting distance into the alpha of
 * white pixels. Shape coordinates have y pointing up, while pixel rows run from the top down. Each
 * public function keeps its sprite in a static slot, so later calls return the one already made.
 */
#include "calls/calling/CallArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>

#include "platform/engine/Vector.h"

namespace CallArt {
namespace {

using Engine::Vector2;

// A shape as a signed distance in pixels (negative inside).
using Shape = std::function<float(Vector2)>;

// Measures to the nearest point of the segment a-b, then takes off the radius. With a (64,64), b
// (64,94) and radius 17, the point (64,120) is clamped to b, 26 away, which gives 9: outside.
float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius) {
    Vector2 pa = p - a, ba = b - a;
    const float length2 = ba.x * ba.x + ba.y * ba.y;
    // A segment of no length is a disc around a.
    float h = length2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / length2, 0.0f, 1.0f) : 0.0f;
    Vector2 d = pa - ba * h;
    return std::sqrt(d.x * d.x + d.y * d.y) - radius;
}

// Shrinks the box by the radius, measures to that smaller box and takes the radius off again,
// which rounds the corners. At the centre of a box with half size 38 x 28 and radius 10 the result
// is -18 - 10 = -28, the distance to the nearer side.
float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
    float dx = std::fabs(p.x - centre.x) - half.x + radius;
    float dy = std::fabs(p.y - centre.y) - half.y + radius;
    float outside = std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

// A ring between two angles (degrees, counter-clockwise from +x, y up).
float Arc(Vector2 p, Vector2 centre, float radius, float width, float from, float to) {
    Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180 to 180; the shift to 0 to 360 lets a range such as 200 to 340 match. A
    // range must not run across 0 degrees.
    if (angle < 0) angle += 360;
    float ring = std::fabs(std::sqrt(d.x * d.x + d.y * d.y) - radius) - width / 2;
    if (angle >= from && angle <= to) return ring;
    // Beyond the range the nearest part is one of the two ends, each measured as a disc of half
    // the ring's width, so the arc has round caps.
    auto end = [&](float deg) {
        float r = deg * std::numbers::pi_v<float> / 180.0f;
        Vector2 e = centre + Vector2{std::cos(r), std::sin(r)} * radius;
        Vector2 q = p - e;
        return std::sqrt(q.x * q.x + q.y * q.y) - width / 2;
    };
    return std::min(end(from), end(to));
}

float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto edge = [&](Vector2 u, Vector2 v) {
        Vector2 e = v - u;
        float len = std::sqrt(e.x * e.x + e.y * e.y);
        return ((p.x - u.x) * e.y - (p.y - u.y) * e.x) / len;
    };
    // The sign of the area makes the inside negative whichever way the corners are listed; the two
    // arrowheads of the flip glyph run in opposite directions. The corners must differ, since each
    // edge is divided by its length.
    float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    return std::max({edge(a, b) * s, edge(b, c) * s, edge(c, a) * s});
}

// Draws a shape on a width x height canvas (y up) in white with smooth edges, at an opacity.
// The pixels are drawn when a screen first shows the picture, and again after the renderer
// let them go: art of a screen that is not open costs no memory.
UI::Sprite Draw(const char* name, int width, int height, const Shape& shape, float opacity = 1) {
    auto texture = std::make_shared<Engine::Texture>();
    texture->SetName(name);
    // The shape is captured by value because the drawing runs later, when the caller's own is
    // gone.
    texture->SetDeferred(width, height, [width, height, shape, opacity](std::vector<uint8_t>& pixels) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Samples the pixel's centre and turns the row over: in a picture 128 high, row 0
                // is sampled at y = 127.5.
                float d = shape({x + 0.5f, height - y - 0.5f});
                // The edge fades over one pixel: a distance of -0.5 is fully covered, 0 is half
                // covered and 0.5 is clear.
                float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // The added 0.5 rounds to nearest: half coverage at full opacity gives 127.5 + 0.5
                // = 128.
                p[3] = static_cast<uint8_t>(coverage * opacity * 255.0f + 0.5f);
            }
        return true;
    });
    return UI::Sprite(texture, name);
}

UI::Sprite Cached(UI::Sprite& slot, const std::function<UI::Sprite()>& make) {
    if (!slot) slot = make();
    return slot;
}

constexpr int kGlyph = 128;

}  // namespace

UI::Sprite Circle() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        // Both ends are the same point, so the capsule is a disc. Radius 127 in a 256 canvas
        // leaves a pixel at the border for the smooth edge.
        return Draw("CallArt.Circle", 256, 256, [](Vector2 p) { return Capsule(p, {128, 128}, {128, 128}, 127); });
    });
}

UI::Sprite RoundedRect(int width, int height, int radius) {
    static std::map<std::tuple<int, int, int>, UI::Sprite> sprites;
    // A new size gets an empty entry here, which Cached then fills; map entries stay in place as
    // others are added.
    UI::Sprite& sprite = sprites[{width, height, radius}];
    return Cached(sprite, [=] {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        return Draw("CallArt.RoundedRect", width, height, [=](Vector2 p) {
            return Box(p, {w / 2, h / 2}, {w / 2 - 1, h / 2 - 1}, static_cast<float>(radius));
        });
    });
}

UI::Sprite FrostedCircle() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        return Draw(
            "CallArt.FrostedCircle", 256, 256,
            [](Vector2 p) {
                // Coverage is scaled down below so the plate stays see-through at full colour.
                return Capsule(p, {128, 128}, {128, 128}, 127);
            },
            0.3f);
    });
}

UI::Sprite CameraGlyph() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        return Draw("CallArt.Camera", kGlyph, kGlyph, [](Vector2 p) {
            float body = Box(p, {54, 64}, {38, 28}, 10);
            // The tip starts at x = 94 and the body ends at 92, which leaves a thin gap between
            // them.
            float lens = Triangle(p, {94, 64}, {118, 86}, {118, 42});
            return std::min(body, lens);
        });
    });
}

UI::Sprite MicGlyph(bool muted) {
    static UI::Sprite open, slashed;
    return Cached(muted ? slashed : open, [muted] {
        return Draw(muted ? "CallArt.MicMuted" : "CallArt.Mic", kGlyph, kGlyph, [muted](Vector2 p) {
            float capsule = Capsule(p, {64, 64}, {64, 94}, 17);
            // With y up, 200 to 340 degrees is the lower part of the ring. Its lowest point is 70
            // - 32 = 38, where the stem begins.
            float cup = Arc(p, {64, 70}, 32, 8, 200, 340);
            float stem = Capsule(p, {64, 38}, {64, 24}, 4);
            float base = Capsule(p, {48, 20}, {80, 20}, 4);
            float mic = std::min({capsule, cup, stem, base});
            if (!muted) return mic;
            // The slash cuts a gap through the microphone, then crosses it.
            float slash = Capsule(p, {26, 112}, {104, 16}, 5);
            float gap = Capsule(p, {26, 112}, {104, 16}, 12);
            // The max with -gap removes what lies within 12 of the line; the slash then fills 5 of
            // that, leaving 7 clear on each side.
            return std::min(std::max(mic, -gap), slash);
        });
    });
}

UI::Sprite FlipGlyph() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        return Draw("CallArt.Flip", kGlyph, kGlyph, [](Vector2 p) {
            // The two arcs leave openings of 40 degrees at the left and right, where the
            // arrowheads sit at x = 24 and x = 104.
            float upper = Arc(p, {64, 64}, 40, 10, 20, 160);
            float lower = Arc(p, {64, 64}, 40, 10, 200, 340);
            float headLeft = Triangle(p, {10, 70}, {38, 70}, {24, 48});
            float headRight = Triangle(p, {90, 58}, {118, 58}, {104, 80});
            return std::min({upper, lower, headLeft, headRight});
        });
    });
}

UI::Sprite Slash() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        // Runs from the top left to the bottom right, since y points up.
        return Draw("CallArt.Slash", kGlyph, kGlyph, [](Vector2 p) { return Capsule(p, {20, 108}, {108, 20}, 7); });
    });
}

UI::Sprite Fade() {
    static UI::Sprite sprite;
    return Cached(sprite, [] {
        auto texture = std::make_shared<Engine::Texture>(4, 64);
        texture->SetName("CallArt.Fade");
        auto& pixels = texture->MutablePixels();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = &pixels[(static_cast<size_t>(y) * 4 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // Dividing by 63, the last row's index, makes the top row 255 and the bottom row
                // exactly 0.
                p[3] = static_cast<uint8_t>(255.0f * (1.0f - static_cast<float>(y) / 63.0f));
            }
        texture->Touch();
        return UI::Sprite(texture, "CallArt.Fade");
    });
}

}  // namespace CallArt
