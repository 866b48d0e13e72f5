/*
 * Turns coloured text runs into positioned textures for one renderer, keeping fonts and textures
 * in two maps between calls. Lay cuts the runs into words, gathers the words into lines and has
 * MakePiece look up or render a white texture for a stretch of one colour. The textures in a
 * returned layout still belong to the cache, so callers must not destroy them. Lay marks the
 * pieces it uses and EndFrame frees the unmarked ones, so a text must be laid out again between
 * two EndFrame calls to keep its textures alive.
 */
#include "platform/backend/sdl/render/SdlTextCache.h"

#include "platform/engine/Log.h"

namespace Render {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) Engine::Log::Error("Text rendering unavailable: {0}", TTF_GetError());
}

// Textures belong to the renderer that made them, so the cache must be destroyed while that
// renderer still exists.
SdlTextCache::~SdlTextCache() {
    for (auto& [key, piece] : pieces_) SDL_DestroyTexture(piece.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

std::string SdlTextCache::DefaultFontPath() {
    if (const char* env = SDL_getenv("NOCTURO_FONT")) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* SdlTextCache::Font(const std::string& path, int size) {
    auto key = std::make_pair(path.empty() ? DefaultFontPath() : path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(key.first.c_str(), size);
    if (!font) Engine::Log::Error("Cannot open font {0}: {1}", key.first, TTF_GetError());
    // A failed open is stored as null too, so a missing font is tried and logged once per path and
    // size.
    fonts_[key] = font;
    return font;
}

SdlTextCache::Piece SdlTextCache::MakePiece(TTF_Font* font, const std::string& fontKey, const std::string& text) {
    Piece piece;
    std::string key = fontKey + '\n' + text;
    auto it = pieces_.find(key);
    if (it == pieces_.end()) {
        CachedPiece made{nullptr, 0, 0, true};
        // Rendered white; the renderer tints it with the run's colour.
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            made.width = surface->w;
            made.height = surface->h;
            SDL_FreeSurface(surface);
            if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        }
        // Stored even without a texture: a text that fails to render is not tried again while it
        // stays in use.
        it = pieces_.emplace(key, made).first;
    }
    it->second.used = true;
    piece.texture = it->second.texture;
    piece.width = it->second.width;
    piece.height = it->second.height;
    return piece;
}

SdlTextCache::Layout SdlTextCache::Lay(const std::vector<TextRun>& runs, const std::string& fontPath, int pixelSize,
                                        int maxWidth) {
    Layout layout;
    TTF_Font* font = Font(fontPath, pixelSize < 1 ? 1 : pixelSize);
    if (!font) return layout;
    layout.lineHeight = TTF_FontLineSkip(font);
    std::string fontKey = fontPath + '#' + std::to_string(pixelSize);

    // Words keep their trailing space; a line breaks before a word that would overflow.
    struct Word {
        std::string text;
        Engine::Color color;
        bool newline;
    };
    std::vector<Word> words;
    // "ab cd" becomes "ab " and "cd". A newline closes the current word even when it is empty,
    // which is how blank lines survive.
    for (const auto& run : runs) {
        std::string current;
        for (char ch : run.text) {
            if (ch == '\n') {
                words.push_back({current, run.color, true});
                current.clear();
            } else {
                current += ch;
                if (ch == ' ') {
                    words.push_back({current, run.color, false});
                    current.clear();
                }
            }
        }
        if (!current.empty()) words.push_back({current, run.color, false});
    }

    layout.lines.emplace_back();
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return w;
    };
    // Consecutive words of one colour on a line become one piece.
    std::vector<std::pair<std::string, Engine::Color>> segments;
    auto flushLine = [&](bool startNew) {
        Line& line = layout.lines.back();
        // Trailing spaces would push centred and right-aligned lines off their place.
        while (!segments.empty()) {
            auto& last = segments.back().first;
            while (!last.empty() && last.back() == ' ') last.pop_back();
            if (!last.empty()) break;
            segments.pop_back();
        }
        float x = 0;
        for (auto& [text, color] : segments) {
            Piece piece = MakePiece(font, fontKey, text);
            piece.x = x;
            piece.color = color;
            x += static_cast<float>(measure(text));
            line.pieces.push_back(piece);
        }
        line.width = static_cast<int>(x);
        segments.clear();
        // Adding a line may move the others in memory, so this must follow the last use of the
        // reference taken above.
        if (startNew) layout.lines.emplace_back();
    };
    int lineWidth = 0;
    for (const auto& word : words) {
        int w = measure(word.text);
        std::string trimmed = word.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        int trimmedWidth = measure(trimmed);
        // The trailing space may hang over the edge. With maxWidth 100 and 60 used, a word 45
        // wide, 40 without its space, still fits; lineWidth becomes 105 and the next visible word
        // wraps. A word too wide for a whole line stays unbroken, since an empty line never wraps.
        if (maxWidth > 0 && lineWidth > 0 && lineWidth + trimmedWidth > maxWidth) {
            flushLine(true);
            lineWidth = 0;
        }
        if (!word.text.empty()) {
            if (!segments.empty() && segments.back().second == word.color) segments.back().first += word.text;
            else segments.emplace_back(word.text, word.color);
        }
        lineWidth += w;
        if (word.newline) {
            flushLine(true);
            lineWidth = 0;
        }
    }
    // Closes the last line. With no runs the layout has one empty line, whereas a missing font
    // gives none.
    flushLine(false);
    return layout;
}

void SdlTextCache::EndFrame() {
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        // A piece survives the EndFrame after its last use, which clears the mark, and is freed by
        // the following one.
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.texture);
            it = pieces_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace Render
