#pragma once
// What a renderer draws in one frame: a flat, back-to-front list of quads in canvas units
// (x right, y down, origin at the top-left of the 1080 x 1920 reference canvas). The UI tree is
// turned into one of these each rendered frame; platform overlays append theirs after it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector.h"

namespace Render {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// A run of text of one colour; rich-text colour tags become several runs.
struct TextRun {
    std::string text;
    Engine::Color color = Engine::Color::white();
};

struct DrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;

    // The four corners, clockwise from the top-left of the unrotated quad, in canvas units.
    // Rotation and scale around the pivot are already applied.
    Engine::Vector2 corners[4];
    // Tint times the alpha of every canvas group above (a.k.a. the final colour multiplier).
    Engine::Color color = Engine::Color::white();

    // Quad: the picture (null: a flat colour) and the part of it to show, in 0..1 with v down.
    Engine::TexturePtr texture;
    Engine::Rect uv{0, 0, 1, 1};

    // Text: laid out inside the (unrotated) corners[0]..corners[2] box.
    std::vector<TextRun> runs;
    std::string fontPath;  // empty: the default font
    float fontSize = 40;   // canvas units
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;

    // Axis-aligned clip in canvas units; only drawn inside it when hasClip.
    bool hasClip = false;
    Engine::Rect clip;

    static DrawItem Box(Engine::Rect r, Engine::Color c) {
        DrawItem item;
        item.corners[0] = {r.x, r.y};
        item.corners[1] = {r.x + r.width, r.y};
        item.corners[2] = {r.x + r.width, r.y + r.height};
        item.corners[3] = {r.x, r.y + r.height};
        item.color = c;
        return item;
    }
};

struct DrawList {
    Engine::Vector2 canvasSize{1080, 1920};
    Engine::Color clearColor = Engine::Color::black();
    std::vector<DrawItem> items;
    void Clear() { items.clear(); }
};

// Anything that can draw a draw list and hand back its pixels.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // The pixels of the last rendered frame (RGBA), for screenshots.
    virtual bool ReadPixels(Engine::Texture& into) = 0;
};

}  // namespace Render
