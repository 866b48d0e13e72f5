#pragma once
// Draws a draw list with an SDL renderer, on a window or on an offscreen software surface.
// The canvas is scaled to fit the output and centred; outside it the frame colour shows.
// Pictures are uploaded once and again only when their revision changes.

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/backend/sdl/render/SdlTextCache.h"
#include "platform/render/DrawList.h"

namespace Render {

class SdlRenderer : public IRenderer {
public:
    // The renderer is borrowed and must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void Render(const DrawList& list) override;
    bool ReadPixels(Engine::Texture& into) override;

    // Where the canvas lands in the output, in output pixels.
    SDL_FRect CanvasArea(Engine::Vector2 canvasSize) const;
    // Output pixel -> canvas units (for pointer input).
    Engine::Vector2 ToCanvas(Engine::Vector2 outputPixel, Engine::Vector2 canvasSize) const;

    // Colour around the canvas (the phone's frame) and an offset that shakes it.
    void SetFrame(Engine::Color color, float margin) { frameColor_ = color, frameMargin_ = margin; }
    void SetShakeOffset(Engine::Vector2 offset) { shake_ = offset; }

    // Texture uploads since construction (tests check that unchanged pictures are not re-sent).
    int uploadCount() const { return uploads_; }

private:
    struct CachedTexture {
        std::weak_ptr<Engine::Texture> source;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t revision = 0;
        bool used = false;
    };
    SDL_Texture* Upload(const Engine::TexturePtr& texture);
    void DrawQuad(const DrawItem& item, float scale, SDL_FPoint origin);
    void DrawText(const DrawItem& item, float scale, SDL_FPoint origin);
    void SweepTextures();

    SDL_Renderer* renderer_;
    SdlTextCache text_;
    std::map<const Engine::Texture*, CachedTexture> textures_;
    Engine::Color frameColor_ = Engine::Color::black();
    float frameMargin_ = 0;
    Engine::Vector2 shake_;
    int uploads_ = 0;
};

}  // namespace Render
