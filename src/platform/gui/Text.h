#pragma once
// A label: UTF-8 text in a font at a size and colour, aligned in its rectangle, wrapped at
// the rectangle's width (or overflowing it), with rich-text colour tags. Lines are measured
// with the real font; lineCount and the preferred sizes follow from that layout.

#include <array>
#include <cstdint>
#include <string>

#include "platform/gui/Font.h"
#include "platform/gui/Graphic.h"
#include "platform/gui/TextAnchor.h"
#include "platform/gui/TextLayout.h"

namespace UI {

class Text : public Graphic {
    ENGINE_TYPE("Text")
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    Text() { color_ = Engine::Color(0.196f, 0.196f, 0.196f, 1); }

    const std::string& text() const { return text_; }
    void SetText(std::string t) {
        if (t != text_) Changed(text_, std::move(t));
    }
    // The face; null means the default font.
    const FontPtr& font() const { return font_; }
    void SetFont(FontPtr f) {
        if (f != font_) Changed(font_, std::move(f));
    }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { Changed(fontSize_, s < 1 ? 1 : s); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { Changed(fontStyle_, s); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Changed(horizontalOverflow_, m); }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { Changed(verticalOverflow_, m); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { Changed(lineSpacing_, s); }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v) { Changed(supportRichText_, v); }
    // Best fit shrinks the size (down to the minimum) until the text fits the rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { Changed(bestFit_, v); }
    void SetBestFitRange(int minSize, int maxSize) {
        Changed(bestFitMin_, minSize);
        Changed(bestFitMax_, maxSize);
    }

    // The text without rich-text tags (what a reader sees).
    std::string displayedText() const;
    // Lines at the current rectangle width.
    int lineCount();
    const TextLayoutResult& Layout();
    // Width with no wrapping, and height at the current width.
    float preferredWidth();
    float preferredHeight();
    // The size used after best fit.
    int EffectiveFontSize();
    // How many times the text was broken into lines so far (each is a real layout, not a hit
    // of the cache).
    int layoutCount() const { return layoutCount_; }

    void Populate(const UINode& node, DrawList& list) override;
    bool StaysInsideRect() const override {
        return horizontalOverflow_ == HorizontalWrapMode::Wrap && verticalOverflow_ == VerticalWrapMode::Truncate;
    }

private:
    // What the text measures changes: the layout that gives it room runs again.
    template <class T>
    void Changed(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        MarkLayout();
    }
    void MarkLayout();
    FontPtr Face() const { return font_ ? font_ : Fonts::Default(); }
    const TextLayoutResult& LayoutAt(float width, int size);
    float RectWidth() const;
    float RectHeight() const;

    std::string text_;
    FontPtr font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool supportRichText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;

    // Layouts are kept by what they depend on (text, face, size, width, spacing, rich text,
    // colour), a few at a time: a label is asked at its own width and unwrapped (its preferred
    // width), and best fit tries several sizes; none of that is laid out again until an input
    // changes.
    struct CacheKey {
        std::string text;
        IFontFace* face = nullptr;
        int size = 0;
        float width = -1;
        float lineSpacing = 0;
        bool rich = false;
        Engine::Color color;
        bool operator==(const CacheKey&) const = default;
    };
    struct CachedLayout {
        CacheKey key;
        TextLayoutResult layout;
        uint64_t lastUse = 0;
        bool used = false;
    };
    static constexpr size_t kCachedLayouts = 4;
    std::array<CachedLayout, kCachedLayouts> layouts_;
    uint64_t useCount_ = 0;
    // The best-fit size for the inputs it was found for.
    struct FitKey {
        std::string text;
        IFontFace* face = nullptr;
        float width = -1, height = -1, rectWidth = -1;
        int minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        bool rich = false;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    int fitSize_ = 0;
    int layoutCount_ = 0;
    CacheKey rasterKey_;
    std::vector<Engine::TexturePtr> lineTextures_;
};

}  // namespace UI
