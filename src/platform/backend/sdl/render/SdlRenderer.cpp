#include "platform/backend/sdl/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace Render {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A canvas rectangle (y up) as a pixel rectangle of the output.
SDL_Rect ToPixels(const Engine::Rect& r) {
    Engine::Vector2 a = UI::Screen::CanvasToScreen({r.x, r.y + r.height});
    Engine::Vector2 b = UI::Screen::CanvasToScreen({r.x + r.width, r.y});
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

SDL_Texture* SdlRenderer::Upload(const Engine::TexturePtr& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    // A new picture at the address of a freed one must not inherit its upload.
    if (cached.texture && cached.source.lock() != texture) {
        SDL_DestroyTexture(cached.texture);
        cached = {};
    }
    cached.used = true;
    if (cached.texture && cached.revision == texture->revision()) return cached.texture;
    if (!cached.texture || cached.width != texture->width() || cached.height != texture->height()) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                           texture->width(), texture->height());
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        cached.width = texture->width();
        cached.height = texture->height();
    }
    SDL_UpdateTexture(cached.texture, nullptr, texture->pixels().data(), texture->width() * 4);
    cached.source = texture;
    cached.revision = texture->revision();
    ++uploads_;
    return cached.texture;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

void SdlRenderer::Render(const UI::DrawList& list, Engine::Color clear) {
    SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // Not SDL_RenderClear: it would ignore the viewport and paint over the window's frame.
    SDL_RenderFillRect(renderer_, nullptr);

    SDL_Texture* batchTexture = nullptr;
    bool batchClipped = false;
    SDL_Rect batchClip{};
    for (const auto& item : list.items) {
        if (item.vertexCount == 0 || item.color.a <= 0) continue;
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            texture = Upload(item.texture);
            if (!texture) continue;
        }
        SDL_Rect clip{};
        if (item.clipped) {
            clip = ToPixels(item.clipRect);
            if (clip.w <= 0 || clip.h <= 0) continue;
        }
        bool sameClip = item.clipped == batchClipped && (!item.clipped || SDL_RectEquals(&clip, &batchClip));
        if (texture != batchTexture || !sameClip) {
            Flush(batchTexture);
            batchTexture = texture;
            if (!sameClip) {
                batchClipped = item.clipped;
                batchClip = clip;
                SDL_RenderSetClipRect(renderer_, item.clipped ? &clip : nullptr);
            }
        }
        uint32_t end = std::min<uint32_t>(item.firstVertex + item.vertexCount, static_cast<uint32_t>(list.vertices.size()));
        for (uint32_t i = item.firstVertex; i < end; ++i) {
            const UI::UIVertex& v = list.vertices[i];
            Engine::Vector2 p = UI::Screen::CanvasToScreen(v.position);
            batch_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
    }
    Flush(batchTexture);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SweepTextures();
}

void SdlRenderer::SweepTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!it->second.used || it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

bool SdlRenderer::ReadPixels(Engine::Texture& into) {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (view.w <= 0 || view.h <= 0) return false;
    if (into.width() != view.w || into.height() != view.h) into.Resize(view.w, view.h);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.MutablePixels().data(), view.w * 4) == 0;
}

}  // namespace Render
