#pragma once
// Fonts and rendered text for the SDL renderer: opens each font at each pixel size once,
// breaks coloured runs into lines that fit a width, and keeps the textures of text pieces
// while they are in use (pieces unused for a few frames are freed).

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/DrawList.h"

namespace Render {

class SdlTextCache {
public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float x = 0;  // offset from the start of the line, in pixels
        Engine::Color color;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        int lineHeight = 0;
    };

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // Lays out the runs at pixelSize inside maxWidth pixels (0: no wrapping).
    Layout Lay(const std::vector<TextRun>& runs, const std::string& fontPath, int pixelSize, int maxWidth);
    // Frees pieces that were not used since the previous call.
    void EndFrame();

    static std::string DefaultFontPath();

private:
    TTF_Font* Font(const std::string& path, int size);
    Piece MakePiece(TTF_Font* font, const std::string& fontKey, const std::string& text);

    struct CachedPiece {
        SDL_Texture* texture;
        int width, height;
        bool used;
    };
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, CachedPiece> pieces_;
};

}  // namespace Render
