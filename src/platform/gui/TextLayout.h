#pragma once
// Breaks text into lines with a font: rich-text colour tags, explicit newlines, word
// wrapping at a width (long words are broken between characters).
//
// Rich text understands <color=#RRGGBB>, <color=#RRGGBBAA> and a few colour names, and drops
// <b>, <i> and <size=N> (drawn in the base style). Anything else in angle brackets is text.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Font.h"

namespace UI {

struct TextLine {
    std::vector<TextRun> runs;
    std::string plain;  // the line without tags
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float maxLineWidth = 0;
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

struct TextLayoutSettings {
    int size = 14;
    Engine::Color color = Engine::Color::black();
    bool richText = true;
    float wrapWidth = 0;  // <= 0: no wrapping
    float lineSpacing = 1;
};

TextLayoutResult LayoutText(IFontFace& font, std::string_view text, const TextLayoutSettings& settings);
// The text with recognised rich-text tags removed.
std::string StripRichText(std::string_view text);

}  // namespace UI
