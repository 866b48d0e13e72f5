/*
 * Turns a string into measured lines of coloured runs. Parse flattens the text into one list of
 * glyphs, each with an index into a colour table, so later steps work with positions in that list
 * and no longer with tags. LayoutText cuts the list at newline glyphs, wraps each paragraph
 * greedily by measuring ranges with the font, and emits a line per range. StripRichText runs the
 * same Parse and joins the glyphs back, so both agree on what counts as a tag.
 */
#include "platform/gui/TextLayout.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace UI {

using Engine::Color;

namespace {

struct Glyph {
    std::string bytes;  // one UTF-8 code point
    int colorIndex;
};

// Quotes at either end are optional and need not match. An empty result makes Parse leave the tag
// in the text.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.remove_suffix(1);
    if (!v.empty() && v[0] == '#') {
        v = v.substr(1);
        if (v.size() != 6 && v.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour: #FF8000 becomes 255, 128, 0,
        // 255.
        unsigned bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < v.size() / 2; ++i) {
            unsigned value = 0;
            for (size_t k = 0; k < 2; ++k) {
                char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(v[i * 2 + k])));
                int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                            : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                                                                         : -1;
                if (digit < 0) return std::nullopt;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            bytes[i] = value;
        }
        return Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {
        {"red", Color(1, 0, 0)},        {"green", Color(0, 0.5f, 0)},      {"blue", Color(0, 0, 1)},
        {"white", Color(1, 1, 1)},      {"black", Color(0, 0, 0)},         {"yellow", Color(1, 0.92f, 0.016f)},
        {"orange", Color(1, 0.65f, 0)}, {"grey", Color(0.5f, 0.5f, 0.5f)}, {"gray", Color(0.5f, 0.5f, 0.5f)}};
    // Names must match exactly, so "Red" finds nothing, while hex digits are accepted in either
    // case.
    for (auto& n : kNames)
        if (v == n.name) return n.c;
    return std::nullopt;
}

size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so Parse keeps moving forward.
    return 1;
}

// Splits into code points with their colour; colours[0] is the base colour.
void Parse(std::string_view text, bool rich, Color base, std::vector<Glyph>& glyphs, std::vector<Color>& colours) {
    colours.push_back(base);
    // Indices of the open colours. The 0 at the bottom is never popped, so stack.back() is valid
    // even after surplus closing tags.
    std::vector<int> stack{0};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6))) {
                        // Colours are appended and never removed, which keeps the indices of
                        // earlier glyphs valid after a closing tag. Three letters with only the
                        // middle one in red get indices 0, 1, 0.
                        colours.push_back(*c);
                        stack.push_back(static_cast<int>(colours.size()) - 1);
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           tag.rfind("size=", 0) == 0) {
                } else {
                    handled = false;
                }
                // An unrecognised tag falls through and adds just its opening bracket; the
                // characters after it are then read one by one as plain text.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        size_t n = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        glyphs.push_back({std::string(text.substr(i, n)), stack.back()});
        i += n;
    }
}

std::string Join(const std::vector<Glyph>& g, size_t from, size_t to) {
    std::string s;
    for (size_t k = from; k < to; ++k) s += g[k].bytes;
    return s;
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::vector<Glyph> glyphs;
    std::vector<Color> colours;
    Parse(text, true, Color::white(), glyphs, colours);
    return Join(glyphs, 0, glyphs.size());
}

TextLayoutResult LayoutText(IFontFace& font, std::string_view text, const TextLayoutSettings& s) {
    TextLayoutResult result;
    result.lineHeight = font.LineHeight(s.size) * s.lineSpacing;
    std::vector<Glyph> glyphs;
    std::vector<Color> colours;
    Parse(text, s.richText, s.color, glyphs, colours);

    auto measure = [&](size_t from, size_t to) { return font.MeasureWidth(Join(glyphs, from, to), s.size); };
    auto emitLine = [&](size_t from, size_t to) {
        // Trailing spaces do not count towards the line's width.
        size_t end = to;
        while (end > from && glyphs[end - 1].bytes == " ") --end;
        TextLine line;
        for (size_t k = from; k < end; ++k) {
            Color c = colours[static_cast<size_t>(glyphs[k].colorIndex)];
            // Compares colour values, not indices, so neighbours from separate tags of equal
            // colour share a run.
            if (line.runs.empty() || !(line.runs.back().color == c)) line.runs.push_back({"", c});
            line.runs.back().text += glyphs[k].bytes;
            line.plain += glyphs[k].bytes;
        }
        line.width = line.plain.empty() ? 0 : font.MeasureWidth(line.plain, s.size);
        result.maxLineWidth = std::max(result.maxLineWidth, line.width);
        result.lines.push_back(std::move(line));
    };

    size_t paragraphStart = 0;
    // p runs one past the last glyph so that the end of the text closes the last paragraph too.
    // Empty text therefore gives one empty line, and a trailing newline adds one more.
    for (size_t p = 0; p <= glyphs.size(); ++p) {
        if (p < glyphs.size() && glyphs[p].bytes != "\n") continue;
        // A paragraph [paragraphStart, p).
        if (s.wrapWidth <= 0) {
            emitLine(paragraphStart, p);
        } else {
            size_t lineStart = paragraphStart;
            size_t k = paragraphStart;
            // [lineStart, k) is the part known to fit, and each pass tries to add the spaces and
            // word after it. With glyphs 10 wide and a width of 50, "aa bbb cc" first fits "aa",
            // fails at 60 with "bbb" added, and ends as three lines.
            while (true) {
                // The next word ends at the following space (or the paragraph's end).
                size_t wordEnd = k;
                while (wordEnd < p && glyphs[wordEnd].bytes == " ") ++wordEnd;
                while (wordEnd < p && glyphs[wordEnd].bytes != " ") ++wordEnd;
                if (wordEnd == k) break;  // nothing left
                // The small tolerance keeps rounding from breaking a line that fits exactly.
                if (measure(lineStart, wordEnd) <= s.wrapWidth + 0.01f) {
                    k = wordEnd;
                    if (k >= p) break;
                    continue;
                }
                if (k > lineStart) {
                    // The word goes to a new line.
                    emitLine(lineStart, k);
                    lineStart = k;
                    while (lineStart < p && glyphs[lineStart].bytes == " ") ++lineStart;
                    // With k back at lineStart, a word that is still too wide takes the breaking
                    // path below.
                    k = lineStart;
                    continue;
                }
                // A word longer than the width alone: break it between characters.
                size_t cut = lineStart + 1;
                while (cut < wordEnd && measure(lineStart, cut + 1) <= s.wrapWidth + 0.01f) ++cut;
                // cut is at least lineStart + 1, so each break uses up a glyph and the loop ends
                // even when the width is below one glyph.
                emitLine(lineStart, cut);
                lineStart = k = cut;
            }
            emitLine(lineStart, p);
        }
        paragraphStart = p + 1;
    }
    return result;
}

}  // namespace UI
