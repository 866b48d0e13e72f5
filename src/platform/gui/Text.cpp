/*
 * Lays out, measures and draws a label, redoing the costly steps only when their inputs change.
 * EffectiveFontSize settles the size, LayoutAt breaks the text into lines through a small cache,
 * and Populate turns those lines into textures and quads. Measuring and drawing share the cached
 * layouts, so asking for a line count before drawing costs no second layout.
 */
#include "platform/gui/Text.h"

#include <cmath>

#include "platform/gui/LayoutRebuilder.h"
#include "platform/gui/RectTransform.h"

namespace UI {

std::string Text::displayedText() const { return supportRichText_ ? StripRichText(text_) : text_; }

void Text::MarkLayout() {
    // Setters can run before the label belongs to an object, when there is nothing to mark.
    if (gameObject()) LayoutRebuilder::MarkLayoutForRebuild(gameObject());
}

float Text::RectWidth() const {
    auto* rt = rectTransform();
    return rt ? rt->rect().width : 0;
}
float Text::RectHeight() const {
    auto* rt = rectTransform();
    return rt ? rt->rect().height : 0;
}

// The reference points into a cache slot that a later call may overwrite, so use it before asking
// for another layout.
const TextLayoutResult& Text::LayoutAt(float width, int size) {
    FontPtr face = Face();
    CacheKey key{text_, face.get(), size, width, lineSpacing_, supportRichText_, color_};
    CachedLayout* slot = &layouts_[0];
    for (CachedLayout& entry : layouts_) {
        if (entry.used && entry.key == key) {
            entry.lastUse = ++useCount_;
            return entry.layout;
        }
        // Tracks the least recently used slot: last uses of 7, 9, 4 and 8 pick the third. Slots
        // fill from the front, so the first unused one ends the search.
        if (!entry.used || entry.lastUse < slot->lastUse) slot = &entry;
        if (!slot->used) break;
    }
    TextLayoutSettings s;
    s.size = size;
    s.color = color_;
    s.richText = supportRichText_;
    s.wrapWidth = width;
    s.lineSpacing = lineSpacing_;
    slot->layout = LayoutText(*face, text_, s);
    slot->key = std::move(key);
    slot->used = true;
    slot->lastUse = ++useCount_;
    ++layoutCount_;
    return slot->layout;
}

int Text::EffectiveFontSize() {
    if (!bestFit_) return fontSize_;
    float w = horizontalOverflow_ == HorizontalWrapMode::Wrap ? RectWidth() : 0;
    float h = RectHeight();
    float rw = RectWidth();
    FitKey key{text_, Face().get(), w, h, rw, bestFitMin_, bestFitMax_, lineSpacing_, supportRichText_};
    if (key == fitKey_) return fitSize_;
    // Larger sizes never fit where a smaller one does not: search for the largest that fits.
    auto fits = [&](int size) {
        const TextLayoutResult& r = LayoutAt(w, size);
        // A width of 0 means no wrapping, and only then can lines outgrow the rectangle sideways,
        // so only then is their width checked.
        return r.height() <= h + 0.01f && (w > 0 || r.maxLineWidth <= rw + 0.01f);
    };
    int lo = bestFitMin_, hi = bestFitMax_;  // sizes above lo are still open; lo is the floor
    while (lo < hi) {
        // From 10..40 the first try is 25, leaving 25..40 or 10..24. Rounding up matters: with 24
        // and 25 left, rounding down would try 24 again forever. The minimum is returned untested,
        // even if the text overflows at it.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    fitKey_ = std::move(key);
    fitSize_ = lo;
    return lo;
}

const TextLayoutResult& Text::Layout() {
    int size = EffectiveFontSize();
    // At least 1, because 0 would turn wrapping off for a rectangle without width.
    float w = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::max(1.0f, RectWidth()) : 0;
    return LayoutAt(w, size);
}

int Text::lineCount() { return static_cast<int>(Layout().lines.size()); }

// Uses the set font size, not the best-fit one, unlike preferredHeight.
float Text::preferredWidth() { return LayoutAt(0, fontSize_).maxLineWidth; }

float Text::preferredHeight() { return Layout().height(); }

void Text::Populate(const UINode& node, DrawList& list) {
    int size = EffectiveFontSize();
    float width = horizontalOverflow_ == HorizontalWrapMode::Wrap ? std::max(1.0f, RectWidth()) : 0;
    const TextLayoutResult& layout = LayoutAt(width, size);
    if (layout.lines.empty()) return;
    FontPtr face = Face();
    CacheKey key{text_, face.get(), size, width, lineSpacing_, supportRichText_, color_};
    // Moving, fading or tinting the label leaves this key equal, so the line textures are reused.
    if (!(key == rasterKey_)) {
        lineTextures_.clear();
        for (const TextLine& line : layout.lines)
            lineTextures_.push_back(line.runs.empty() ? nullptr : face->RasteriseLine(line.runs, size));
        rasterKey_ = key;
    }
    const Engine::Rect& r = node.rect;
    float lineHeight = layout.lineHeight;
    float total = layout.height();
    // A rectangle 0..100 with 40 of text and a fraction of 0.5 puts the top at 100 - 60 * 0.5 =
    // 70.
    float top = r.yMax() - (r.height - total) * VerticalFractionFromTop(alignment_);
    // The text colour already went into the layout, so only tint and alpha are applied here.
    Engine::Color c = Engine::Color(1, 1, 1, 1) * tint_;
    c.a *= node.alpha;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        float lineTop = top - lineHeight * static_cast<float>(i);
        float lineBottom = lineTop - lineHeight;
        // Lines are dropped whole, not cut: with height 100 and lines of 30 from the top, the
        // fourth would end at -20 and is skipped. Half a unit of slack absorbs rounding.
        if (verticalOverflow_ == VerticalWrapMode::Truncate &&
            (lineBottom < r.yMin() - 0.5f || lineTop > r.yMax() + 0.5f))
            continue;
        const Engine::TexturePtr& tex = lineTextures_[i];
        // Empty lines hold a null texture, which keeps textures and lines at matching indices.
        if (!tex) continue;
        float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        float x = r.x + (r.width - line.width) * HorizontalFraction(alignment_);
        // The texture is one line tall; centre it in the line box when spacing differs.
        float y = lineBottom + (lineHeight - h) * 0.5f;
        DrawItem& item = list.Begin(DrawItemKind::Text);
        item.texture = tex;
        item.corners = {node.world.Apply({x, y}), node.world.Apply({x, y + h}), node.world.Apply({x + w, y + h}),
                        node.world.Apply({x + w, y})};
        item.color = c;
        list.AddQuad(item.corners, {0, 0, 1, 1}, c);
        list.End();
    }
}

}  // namespace UI
