#pragma once
// A flat list of what the UI shows, in draw order, for a renderer to consume.
//
// Build one per frame with DrawList::Build() (it runs the layout first). Every item is a set
// of triangles (three vertices each) in canvas units (1080 x 1920, origin bottom-left, y up)
// with per-vertex colour and texture coordinates; map positions to pixels with
// Screen::CanvasToScreen. A renderer draws the items in order:
//   - texture null: solid colour triangles (vertex colour); else the texture, sampled at uv
//     (0,0 = top-left texel, 1,1 = bottom-right), multiplied by the vertex colour.
//   - clipped: draw only inside clipRect (axis-aligned, canvas units), the intersection of
//     every mask (scroll view viewports, masks) above the item.
// Vertex colours already carry the effective alpha (graphic colour x canvas-group chain).
// Text arrives as one textured quad per line, rasterised by the font in its own colours
// (rich-text runs included), so a renderer needs no font of its own. Fill modes (filled
// images: horizontal, vertical, radial) are already cut into the triangles; the source
// parameters are kept on the item for renderers that prefer to do it themselves.
//
// A list also tells what changed since another (the last frame's): SameAs says whether the two
// draw exactly the same, ChangedArea where they differ, so a renderer can skip a frame that
// changes nothing and redraw only the part that changed. Pictures count by their revision, so
// a new video frame in the same texture is a change. Graphics entirely outside their clip
// (rows scrolled out of a scroll view) are not populated at all.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector.h"

namespace UI {

struct UIVertex {
    Engine::Vector2 position;  // canvas units
    Engine::Vector2 uv;        // texture coordinates, top-left origin
    Engine::Color color;
};

enum class DrawItemKind { Image, RawImage, Text, Particle };

struct DrawItem {
    DrawItemKind kind = DrawItemKind::Image;
    Engine::Ref<Engine::GameObject> source;
    Engine::TexturePtr texture;                // null: solid colour
    uint64_t textureRevision = 0;              // the texture's revision when the list was built
    uint32_t firstVertex = 0;                  // into DrawList::vertices
    uint32_t vertexCount = 0;                  // a multiple of 3
    std::array<Engine::Vector2, 4> corners{};  // the graphic's quad: BL, TL, TR, BR
    Engine::Color color;                       // effective colour (alpha included)
    Engine::Rect uvRect{0, 0, 1, 1};           // sampled part of the texture
    int fillMethod = -1;                       // -1 none, else Image::FillMethod
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool clipped = false;
    Engine::Rect clipRect;  // canvas units, when clipped
    int canvasSortingOrder = 0;
};

// The canvas area an item of `list` covers (its vertices' bounds, cut by its clip).
Engine::Rect ItemBounds(const struct DrawList& list, const DrawItem& item);

class DrawList {
public:
    std::vector<DrawItem> items;
    std::vector<UIVertex> vertices;

    void Clear() {
        items.clear();
        vertices.clear();
    }
    // Lays out and collects every active root canvas, bottom-most first.
    void Build();
    static DrawList BuildNew() {
        DrawList list;
        list.Build();
        return list;
    }

    // True when this list draws exactly what `other` draws: the same items in the same order,
    // the same vertices, colours, clips, and pictures at the same revisions.
    bool SameAs(const DrawList& other) const;
    // Where this list's pixels may differ from those of `other`, in canvas units: the union of
    // the old and new bounds of every item that changed. False when the two differ in their
    // structure (items added, removed or reordered): then everything is to be redrawn. An
    // empty area means nothing changed.
    bool ChangedArea(const DrawList& other, Engine::Rect& area) const;
    // The same as a few separate areas: changes far apart (a popup at the top, a bouncing icon
    // at the bottom) stay apart instead of spanning all that lies between them. Together the
    // areas cover every pixel that ChangedArea's one area holds which may differ; none when
    // nothing changed.
    bool ChangedAreas(const DrawList& other, std::vector<Engine::Rect>& areas, size_t most = 4) const;

    // Helpers used by graphics while the list is built.
    DrawItem& Begin(DrawItemKind kind);
    void AddVertex(Engine::Vector2 position, Engine::Vector2 uv, Engine::Color color);
    void AddQuad(const std::array<Engine::Vector2, 4>& corners, Engine::Rect uv, Engine::Color color);
    void End();
};

}  // namespace UI
