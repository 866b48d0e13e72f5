#pragma once
// Draws the UI's draw list with an SDL renderer, on the window or on an offscreen software
// surface. Positions map from canvas units to pixels the way UI::Screen says, so drawing and
// pointer input agree. Plain rectangles go through SDL's blitter; other shapes (turned,
// filled, mirrored) go as triangles, and runs of them that share a picture and a clip go to
// SDL in one call.
// Pictures are uploaded once and again only when their revision changes. A deferred picture (a
// file, or art drawn in code) lets go of its own pixels once uploaded: the upload is the only
// decoded copy. Once no screen shows it, it stays uploaded within a memory bound, so a screen
// shown again soon does not decode it again; over the bound, the pictures shown longest ago go,
// and are decoded anew when next shown.
// A render may be limited to an area (what changed since the last frame): only that part of
// the output is cleared and drawn again, the rest keeps the last frame's pixels.

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Texture.h"
#include "platform/gui/DrawList.h"

namespace Render {

class SdlRenderer {
public:
    // The renderer is borrowed and must outlive this object. `keptPictureBytes` bounds the
    // deferred pictures kept uploaded though no screen shows them.
    explicit SdlRenderer(SDL_Renderer* renderer, size_t keptPictureBytes = kKeptPictureBytes);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output (the current viewport) to the clear colour and draws the list; with an
    // area (canvas units), only the pixels that the area touches.
    void Render(const UI::DrawList& list, Engine::Color clear = Engine::Color::black(),
                const Engine::Rect* area = nullptr);
    // The pixels of the output as last drawn (RGBA).
    bool ReadPixels(Engine::Texture& into);
    // The pixels the last Render drew (of the current viewport); empty when it drew nothing.
    SDL_Rect lastDrawn() const { return lastDrawn_; }

    // Picture uploads so far (tests check that unchanged pictures are not sent again).
    int uploadCount() const { return uploads_; }
    size_t cachedTextureCount() const { return textures_.size(); }
    // Bytes of deferred pictures kept uploaded though not drawn in the last frame, at most:
    // about what one screen shows.
    static constexpr size_t kKeptPictureBytes = 12u << 20;

private:
    struct CachedTexture {
        std::weak_ptr<Engine::Texture> source;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t revision = 0;
        bool used = false;
        bool deferred = false;  // decoded or drawn on demand: costly to bring back
        bool opaque = false;    // every pixel's alpha is 255
        uint64_t lastUsed = 0;  // the render that last drew it
    };
    SDL_Texture* Upload(const Engine::TexturePtr& texture);
    // The first item that shows in the drawn pixels: everything under an opaque rectangle
    // that covers them all (a full-screen video, a backdrop) is hidden and not drawn.
    size_t FirstSeen(const UI::DrawList& list, const SDL_Rect& drawn);
    struct PlainRect {
        SDL_FRect dst{};
        SDL_Rect src{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
    };
    static bool AsPlainRect(const UI::DrawList& list, const UI::DrawItem& item, const Engine::TexturePtr& texture,
                            PlainRect& out);
    void Flush(SDL_Texture* texture);
    void SweepTextures();
    void KeepTexture(const Engine::TexturePtr& texture);

    SDL_Renderer* renderer_;
    size_t keptPictureBytes_;
    std::map<const Engine::Texture*, CachedTexture> textures_;
    std::vector<SDL_Vertex> batch_;
    int uploads_ = 0;
    SDL_Rect lastDrawn_{};
    uint64_t renders_ = 0;
};

}  // namespace Render
