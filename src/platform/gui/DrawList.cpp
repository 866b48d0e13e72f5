#include "platform/gui/DrawList.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Mask.h"

namespace UI {

DrawItem& DrawList::Begin(DrawItemKind kind) {
    DrawItem& item = items.emplace_back();
    item.kind = kind;
    item.firstVertex = static_cast<uint32_t>(vertices.size());
    return item;
}

void DrawList::AddVertex(Engine::Vector2 position, Engine::Vector2 uv, Engine::Color color) {
    vertices.push_back({position, uv, color});
}

void DrawList::AddQuad(const std::array<Engine::Vector2, 4>& c, Engine::Rect uv, Engine::Color color) {
    // Corners are BL, TL, TR, BR; texture v grows downwards.
    Engine::Vector2 bl{uv.x, uv.y + uv.height}, tl{uv.x, uv.y}, tr{uv.x + uv.width, uv.y}, br{uv.x + uv.width, uv.y + uv.height};
    AddVertex(c[0], bl, color);
    AddVertex(c[1], tl, color);
    AddVertex(c[2], tr, color);
    AddVertex(c[0], bl, color);
    AddVertex(c[2], tr, color);
    AddVertex(c[3], br, color);
}

void DrawList::End() {
    DrawItem& item = items.back();
    item.vertexCount = static_cast<uint32_t>(vertices.size()) - item.firstVertex;
}

void DrawList::Build() {
    Clear();
    Canvas::ForceUpdateCanvases();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UITree::Walk(canvas->gameObject(), [&](const UINode& node) {
            bool hideOwn = false;
            if (auto* mask = ComponentLookup::Get<Mask>(node.gameObject)) hideOwn = mask->enabled() && !mask->showMaskGraphic();
            if (node.alpha <= 0) return false;  // nothing below a fully transparent group shows
            for (auto& c : node.gameObject->components()) {
                auto* g = ComponentLookup::As<Graphic>(c.get());
                if (!g || !g->enabled() || g->IsMarkedForDestroy() || hideOwn) continue;
                size_t first = items.size();
                g->Populate(node, *this);
                for (size_t i = first; i < items.size(); ++i) {
                    items[i].source = node.gameObject;
                    items[i].clipped = node.clipped;
                    items[i].clipRect = node.clipRect;
                    items[i].canvasSortingOrder = node.sortingOrder;
                }
            }
            return true;
        });
    }
}

}  // namespace UI
