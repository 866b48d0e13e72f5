#include "platform/gui/DrawList.h"

#include "platform/gui/LayoutGroup.h"
#include "platform/gui/LayoutRebuilder.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/ComponentLookup.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/Mask.h"

#include <algorithm>
#include <cstring>

namespace UI {
namespace {

bool Equal(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Everything about two items but their place in the vertex array.
bool SameItem(const DrawList& la, const DrawItem& a, const DrawList& lb, const DrawItem& b) {
    if (a.kind != b.kind || a.texture != b.texture || a.textureRevision != b.textureRevision ||
        a.vertexCount != b.vertexCount || a.clipped != b.clipped || a.color != b.color ||
        a.canvasSortingOrder != b.canvasSortingOrder)
        return false;
    if (a.clipped && !Equal(a.clipRect, b.clipRect)) return false;
    if (a.firstVertex + a.vertexCount > la.vertices.size() || b.firstVertex + b.vertexCount > lb.vertices.size())
        return false;
    for (uint32_t i = 0; i < a.vertexCount; ++i) {
        const UIVertex& va = la.vertices[a.firstVertex + i];
        const UIVertex& vb = lb.vertices[b.firstVertex + i];
        if (va.position.x != vb.position.x || va.position.y != vb.position.y || va.uv.x != vb.uv.x ||
            va.uv.y != vb.uv.y || va.color != vb.color)
            return false;
    }
    return true;
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Engine::Rect ItemBounds(const DrawList& list, const DrawItem& item) {
    if (item.vertexCount == 0 || item.firstVertex + item.vertexCount > list.vertices.size()) return {};
    Engine::Vector2 lo = list.vertices[item.firstVertex].position, hi = lo;
    for (uint32_t i = 1; i < item.vertexCount; ++i) {
        Engine::Vector2 p = list.vertices[item.firstVertex + i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Engine::Rect r{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return item.clipped ? UITree::Intersect(r, item.clipRect) : r;
}

bool DrawList::SameAs(const DrawList& other) const {
    if (items.size() != other.items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (!SameItem(*this, items[i], other, other.items[i])) return false;
    return true;
}

bool DrawList::ChangedArea(const DrawList& other, Engine::Rect& area) const {
    area = {};
    if (items.size() != other.items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem &a = items[i], &b = other.items[i];
        if (a.kind != b.kind) return false;
        if (SameItem(*this, a, other, b)) continue;
        area = Union(area, Union(ItemBounds(*this, a), ItemBounds(other, b)));
    }
    return true;
}

namespace {

float AreaOf(const Engine::Rect& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

// What joining two areas adds to drawing them apart (negative when they overlap).
float JoinCost(const Engine::Rect& a, const Engine::Rect& b) { return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b); }

// Two areas are drawn as one when that costs little more than drawing both.
bool WorthJoining(const Engine::Rect& a, const Engine::Rect& b) {
    return JoinCost(a, b) <= 0.25f * (AreaOf(a) + AreaOf(b));
}

}  // namespace

bool DrawList::ChangedAreas(const DrawList& other, std::vector<Engine::Rect>& areas, size_t most) const {
    areas.clear();
    if (items.size() != other.items.size()) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem &a = items[i], &b = other.items[i];
        if (a.kind != b.kind) return false;
        if (SameItem(*this, a, other, b)) continue;
        Engine::Rect changed = Union(ItemBounds(*this, a), ItemBounds(other, b));
        if (AreaOf(changed) <= 0) continue;
        // Joined with what it is close to, and that again with what the join now reaches.
        for (size_t j = 0; j < areas.size();) {
            if (WorthJoining(areas[j], changed)) {
                changed = Union(areas[j], changed);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                j = 0;
            } else {
                ++j;
            }
        }
        areas.push_back(changed);
    }
    // A picture drawn scaled is sampled a little differently when an area's edge cuts it than
    // when it is drawn whole: an area takes in every picture it cuts or nearly touches (the
    // renderer rounds an area out to whole pixels), and areas that then meet become one.
    constexpr float kNear = 8;
    auto near = [&](const Engine::Rect& a, const Engine::Rect& b) {
        return b.x < a.x + a.width + kNear && a.x - kNear < b.x + b.width && b.y < a.y + a.height + kNear &&
               a.y - kNear < b.y + b.height;
    };
    auto inside = [](const Engine::Rect& outer, const Engine::Rect& r) {
        constexpr float e = 0.01f;  // unions round: what a union took in counts as inside
        return outer.x <= r.x + e && outer.y <= r.y + e && outer.x + outer.width + e >= r.x + r.width &&
               outer.y + outer.height + e >= r.y + r.height;
    };
    int passes = 0;
    for (bool grew = !areas.empty(); grew;) {
        // Each pass takes in at least one more picture or joins two areas; past a few, the
        // frame is simply drawn whole.
        if (++passes > 32) return false;
        grew = false;
        for (Engine::Rect& part : areas)
            for (const DrawItem& item : items) {
                if (!item.texture || item.vertexCount == 0 || item.color.a <= 0) continue;
                Engine::Rect b = ItemBounds(*this, item);
                if (AreaOf(b) <= 0 || !near(part, b) || inside(part, b)) continue;
                part = Union(part, b);
                grew = true;
            }
        for (size_t x = 0; x < areas.size(); ++x)
            for (size_t y = x + 1; y < areas.size();) {
                if (near(areas[x], areas[y])) {
                    areas[x] = Union(areas[x], areas[y]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(y));
                    grew = true;
                } else {
                    ++y;
                }
            }
    }
    // Too many: the pairs that cost least to join go together.
    while (areas.size() > std::max<size_t>(most, 1)) {
        size_t bestA = 0, bestB = 1;
        float best = JoinCost(areas[0], areas[1]);
        for (size_t x = 0; x < areas.size(); ++x)
            for (size_t y = x + 1; y < areas.size(); ++y)
                if (float cost = JoinCost(areas[x], areas[y]); cost < best) best = cost, bestA = x, bestB = y;
        areas[bestA] = Union(areas[bestA], areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    return true;
}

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
    Engine::Vector2 bl{uv.x, uv.y + uv.height}, tl{uv.x, uv.y}, tr{uv.x + uv.width, uv.y},
        br{uv.x + uv.width, uv.y + uv.height};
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

namespace {

bool RowOfAGroup(const Engine::GameObject* go) {
    const Engine::GameObject* parent = go->parent();
    if (!parent) return false;
    auto* group = ComponentLookup::Get<HorizontalOrVerticalLayoutGroup>(parent);
    return group && group->enabled();
}

// Apart from the clip by more than the bounds' own extent on the side it lies.
bool FarOutside(const Engine::Rect& b, const Engine::Rect& clip) {
    return b.yMin() > clip.yMax() + b.height || b.yMax() < clip.yMin() - b.height || b.xMin() > clip.xMax() + b.width ||
           b.xMax() < clip.xMin() - b.width;
}

}  // namespace

void DrawList::Build() {
    Clear();
    // Rows scrolled out of their view are not drawn: their insides need no layout either.
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) LayoutRebuilder::RebuildSeen(canvas->gameObject());
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        UITree::Walk(canvas->gameObject(), [&](const UINode& node) {
            bool hideOwn = false;
            if (auto* mask = ComponentLookup::Get<Mask>(node.gameObject))
                hideOwn = mask->enabled() && !mask->showMaskGraphic();
            if (node.alpha <= 0) return false;  // nothing below a fully transparent group shows
            // A graphic wholly outside its clip (a row scrolled out of its view) draws nothing;
            // its children may still reach into the view.
            bool outside = false;
            if (node.clipped) {
                Engine::Rect bounds = UITree::Bounds(node.Corners());
                Engine::Rect seen = UITree::Intersect(bounds, node.clipRect);
                outside = seen.width <= 0 || seen.height <= 0;
                // A row that a layout group placed far outside the view is left out whole: what
                // it holds stays within it, give or take a text that runs over by a row.
                if (outside && RowOfAGroup(node.gameObject) && FarOutside(bounds, node.clipRect)) return false;
            }
            for (auto& c : node.gameObject->components()) {
                auto* g = ComponentLookup::As<Graphic>(c.get());
                if (!g || !g->enabled() || g->IsMarkedForDestroy() || hideOwn) continue;
                if (outside && g->StaysInsideRect()) continue;
                size_t first = items.size();
                g->Populate(node, *this);
                for (size_t i = first; i < items.size(); ++i) {
                    items[i].source = node.gameObject;
                    items[i].clipped = node.clipped;
                    items[i].clipRect = node.clipRect;
                    items[i].canvasSortingOrder = node.sortingOrder;
                    if (items[i].texture) items[i].textureRevision = items[i].texture->revision();
                }
            }
            return true;
        });
    }
}

}  // namespace UI
