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
// the output is cleared and drawn again, the rest keeps the last frame's pixels. Opaque
// rectangles fill every pixel they touch, so one that covers the area (a video) hides all
// that lies under it, and nothing under it is drawn.
// After each render a picture carries the size it was drawn at (Texture::NoteShownSize).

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
    // The same, limited to several areas at once (what changed since the last frame, in parts).
    void Render(const UI::DrawList& list, Engine::Color clear, const std::vector<Engine::Rect>& areas);
    // The pixels of the output as last drawn (RGBA).
    bool ReadPixels(Engine::Texture& into);
    // The pixels the last Render drew (of the current viewport); empty when it drew nothing.
    SDL_Rect lastDrawn() const { return lastDrawn_; }
    // The same, part by part (one part unless several areas were drawn).
    const std::vector<SDL_Rect>& lastDrawnParts() const { return lastDrawnParts_; }

    // Picture uploads so far (tests check that unchanged pictures are not sent again).
    int uploadCount() const { return uploads_; }
    size_t cachedTextureCount() const { return textures_.size(); }
    // Bytes of deferred pictures kept uploaded though not drawn in the last frame, at most:
    // about what one screen shows.
    static constexpr size_t kKeptPictureBytes = 12u << 20;

    // Looks of one picture kept ready, and the largest one kept, in pixels.
    static constexpr size_t kBakedLooks = 4;
    static constexpr int kMaxBakedPixels = 1 << 20;

private:
    // A picture as one item draws it: the part shown, scaled to the pixels it covers, turned
    // the way it is shown and tinted with the item's colour. The software renderer blends
    // such a copy several times faster than it scales and tints as it blends.
    struct Baked {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
        int width = 0, height = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        uint64_t revision = 0;  // of the picture it was made from
        uint64_t lastUsed = 0;
    };
    struct CachedTexture {
        std::weak_ptr<Engine::Texture> source;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t revision = 0;
        bool used = false;
        bool deferred = false;  // decoded or drawn on demand: costly to bring back
        bool opaque = false;    // every pixel's alpha is 255
        uint64_t lastUsed = 0;  // the render that last drew it
        std::vector<Baked> baked;
    };
    static void Destroy(CachedTexture& cached);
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
    // The ready look for a translucent item on the software renderer; null when it draws
    // as well without one (or cannot have one).
    SDL_Texture* BakedLook(const Engine::TexturePtr& texture, const PlainRect& plain, const SDL_Rect& pixels);
    // Drawn with no blending: a solid colour or an opaque picture, not faded.
    bool Opaque(const PlainRect& plain, const Engine::TexturePtr& texture);
    // Keeps the largest size the picture is drawn at in this render, for NoteShownSize.
    void NoteShown(const Engine::TexturePtr& texture, const PlainRect& plain, int width, int height);
    void Flush(SDL_Texture* texture);
    void SweepTextures();
    void KeepTexture(const Engine::TexturePtr& texture);

    SDL_Renderer* renderer_;
    size_t keptPictureBytes_;
    std::map<const Engine::Texture*, CachedTexture> textures_;
    std::vector<SDL_Vertex> batch_;
    std::map<const Engine::Texture*, std::pair<int, int>> shownSizes_;
    std::vector<int> columns_;
    bool software_ = false;
    int uploads_ = 0;
    SDL_Rect lastDrawn_{};
    std::vector<SDL_Rect> lastDrawnParts_;
    bool drawingParts_ = false;  // pictures are swept once, after the last part
    uint64_t renders_ = 0;
};

}  // namespace Render
