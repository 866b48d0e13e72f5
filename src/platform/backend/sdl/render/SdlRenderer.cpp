#include "platform/backend/sdl/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Screen.h"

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

bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, size_t keptPictureBytes)
    : renderer_(renderer), keptPictureBytes_(keptPictureBytes) {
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
    cached.lastUsed = renders_;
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
    const std::vector<uint8_t>& pixels = texture->pixels();
    SDL_UpdateTexture(cached.texture, nullptr, pixels.data(), texture->width() * 4);
    // A picture with no see-through pixel (a video frame) is copied without blending: the
    // software renderer then scales it with its plain stretch, several times faster.
    cached.opaque = true;
    for (size_t i = 3; i < pixels.size(); i += 4)
        if (pixels[i] != 255) {
            cached.opaque = false;
            break;
        }
    cached.source = texture;
    cached.revision = texture->revision();
    cached.deferred = texture->deferred();
    if (cached.deferred) texture->ReleasePixels();
    ++uploads_;
    return cached.texture;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    batch_.clear();
}

// An axis-aligned rectangle in one colour, as AddQuad writes it (BL, TL, TR, BL, TR, BR),
// possibly mirrored. Most of a screen is made of these; SDL draws them with its blitter, much
// faster than as triangles on the software renderer (which also gets pictures whose texture
// coordinates run backwards wrong).
bool SdlRenderer::AsPlainRect(const UI::DrawList& list, const UI::DrawItem& item, const Engine::TexturePtr& texture,
                              PlainRect& out) {
    if (item.vertexCount != 6 || item.firstVertex + 6 > list.vertices.size()) return false;
    const UI::UIVertex* v = &list.vertices[item.firstVertex];
    auto same = [](Engine::Vector2 a, Engine::Vector2 b) { return a.x == b.x && a.y == b.y; };
    if (!same(v[0].position, v[3].position) || !same(v[2].position, v[4].position) || !same(v[0].uv, v[3].uv) ||
        !same(v[2].uv, v[4].uv))
        return false;
    for (int i = 1; i < 6; ++i)
        if (v[i].color != v[0].color) return false;
    const auto &bl = v[0], &tl = v[1], &tr = v[2], &br = v[5];
    auto rectangular = [](Engine::Vector2 bl, Engine::Vector2 tl, Engine::Vector2 tr, Engine::Vector2 br) {
        return bl.x == tl.x && tr.x == br.x && tl.y == tr.y && bl.y == br.y && tl.x != tr.x && tl.y != bl.y;
    };
    if (!rectangular(bl.position, tl.position, tr.position, br.position)) return false;
    // Canvas y grows upwards, texture v downwards.
    bool posFlipX = tr.position.x < tl.position.x, posFlipY = tl.position.y < bl.position.y;
    int flip = SDL_FLIP_NONE;
    if (texture) {
        if (!rectangular(bl.uv, tl.uv, tr.uv, br.uv)) return false;
        bool uvFlipX = tr.uv.x<tl.uv.x, uvFlipY = tl.uv.y> bl.uv.y;
        if (posFlipX != uvFlipX) flip |= SDL_FLIP_HORIZONTAL;
        if (posFlipY != uvFlipY) flip |= SDL_FLIP_VERTICAL;
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        int x0 = static_cast<int>(std::lround(std::min(tl.uv.x, tr.uv.x) * w));
        int x1 = static_cast<int>(std::lround(std::max(tl.uv.x, tr.uv.x) * w));
        int y0 = static_cast<int>(std::lround(std::min(tl.uv.y, bl.uv.y) * h));
        int y1 = static_cast<int>(std::lround(std::max(tl.uv.y, bl.uv.y) * h));
        out.src = {x0, y0, x1 - x0, y1 - y0};
        if (out.src.w <= 0 || out.src.h <= 0) return false;
    }
    out.flip = static_cast<SDL_RendererFlip>(flip);
    Engine::Vector2 a = UI::Screen::CanvasToScreen(tl.position), b = UI::Screen::CanvasToScreen(br.position);
    out.dst = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    out.color = ToSdl(v[0].color);
    return out.dst.w > 0 && out.dst.h > 0;
}

void SdlRenderer::KeepTexture(const Engine::TexturePtr& texture) {
    if (!texture) return;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        it->second.used = true;
        it->second.lastUsed = renders_;
    }
}

void SdlRenderer::Render(const UI::DrawList& list, Engine::Color clear, const Engine::Rect* area) {
    // The pixels the area touches, one more all round for edges that round outwards.
    SDL_Rect areaPixels{};
    if (area) {
        areaPixels = ToPixels(*area);
        areaPixels = {areaPixels.x - 1, areaPixels.y - 1, areaPixels.w + 2, areaPixels.h + 2};
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        SDL_Rect whole{0, 0, view.w, view.h};
        if (!SDL_IntersectRect(&areaPixels, &whole, &areaPixels)) {
            lastDrawn_ = {};
            for (const auto& item : list.items) KeepTexture(item.texture);
            SweepTextures();
            return;
        }
    }
    if (area) {
        lastDrawn_ = areaPixels;
    } else {
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        lastDrawn_ = {0, 0, view.w, view.h};
    }
    SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, area ? &areaPixels : nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // Not SDL_RenderClear: it would ignore the viewport and paint over the window's frame.
    // An opaque fill needs no blending, which the software renderer would do per pixel.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, area ? &areaPixels : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // The area in canvas units, as wide as its pixels, to leave out items it does not touch.
    Engine::Rect areaCanvas{};
    if (area) {
        Engine::Vector2 a =
            UI::Screen::ScreenToCanvas({static_cast<float>(areaPixels.x), static_cast<float>(areaPixels.y)});
        Engine::Vector2 b = UI::Screen::ScreenToCanvas(
            {static_cast<float>(areaPixels.x + areaPixels.w), static_cast<float>(areaPixels.y + areaPixels.h)});
        areaCanvas = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    SDL_Texture* batchTexture = nullptr;
    bool clipped = area != nullptr;
    SDL_Rect clipRect = areaPixels;
    const size_t first = FirstSeen(list, lastDrawn_);
    for (size_t index = 0; index < list.items.size(); ++index) {
        const UI::DrawItem& item = list.items[index];
        if (index < first) {
            KeepTexture(item.texture);
            continue;
        }
        if (item.vertexCount == 0 || item.color.a <= 0) continue;
        if (area && !Overlaps(UI::ItemBounds(list, item), areaCanvas)) {
            KeepTexture(item.texture);
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (item.texture) {
            texture = Upload(item.texture);
            if (!texture) continue;
        }
        SDL_Rect clip = areaPixels;
        if (item.clipped) {
            clip = ToPixels(item.clipRect);
            if (area && !SDL_IntersectRect(&clip, &areaPixels, &clip)) continue;
            if (clip.w <= 0 || clip.h <= 0) continue;
        }
        bool itemClipped = item.clipped || area;
        if (itemClipped != clipped || (itemClipped && !SDL_RectEquals(&clip, &clipRect))) {
            Flush(batchTexture);
            clipped = itemClipped;
            clipRect = clip;
            SDL_RenderSetClipRect(renderer_, clipped ? &clipRect : nullptr);
        }
        if (PlainRect plain; AsPlainRect(list, item, item.texture, plain)) {
            Flush(batchTexture);
            const SDL_Color& color = plain.color;
            if (texture) {
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                bool opaque = color.a == 255 && textures_[item.texture.get()].opaque;
                SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                if (plain.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &plain.src, &plain.dst);
                else SDL_RenderCopyExF(renderer_, texture, &plain.src, &plain.dst, 0, nullptr, plain.flip);
            } else {
                // An opaque fill blended gives the same pixels as a plain one, at several
                // times the cost on the software renderer (a backdrop, a panel).
                SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
                if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(renderer_, &plain.dst);
                if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            continue;
        }
        if (texture != batchTexture) {
            Flush(batchTexture);
            batchTexture = texture;
        }
        uint32_t end =
            std::min<uint32_t>(item.firstVertex + item.vertexCount, static_cast<uint32_t>(list.vertices.size()));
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

size_t SdlRenderer::FirstSeen(const UI::DrawList& list, const SDL_Rect& drawn) {
    auto covers = [&](const SDL_FRect& r) {
        return r.x <= drawn.x && r.y <= drawn.y && r.x + r.w >= drawn.x + drawn.w && r.y + r.h >= drawn.y + drawn.h;
    };
    for (size_t i = list.items.size(); i-- > 0;) {
        const UI::DrawItem& item = list.items[i];
        if (item.vertexCount == 0 || item.color.a <= 0) continue;
        PlainRect plain;
        if (!AsPlainRect(list, item, item.texture, plain) || plain.color.a != 255 || !covers(plain.dst)) continue;
        if (item.clipped) {
            SDL_Rect c = ToPixels(item.clipRect);
            if (!covers({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                         static_cast<float>(c.h)}))
                continue;
        }
        if (item.texture && (!Upload(item.texture) || !textures_[item.texture.get()].opaque)) continue;
        return i;
    }
    return 0;
}

void SdlRenderer::SweepTextures() {
    size_t keptBytes = 0;
    std::vector<std::pair<uint64_t, const Engine::Texture*>> kept;
    for (auto it = textures_.begin(); it != textures_.end();) {
        CachedTexture& c = it->second;
        bool keep = c.used && !c.source.expired();
        if (!c.used && c.deferred && !c.source.expired()) {
            keep = true;
            keptBytes += static_cast<size_t>(c.width) * c.height * 4;
            kept.emplace_back(c.lastUsed, it->first);
        }
        if (!keep) {
            SDL_DestroyTexture(c.texture);
            it = textures_.erase(it);
        } else {
            c.used = false;
            ++it;
        }
    }
    // Over the bound, the pictures drawn longest ago go first.
    if (keptBytes > keptPictureBytes_) {
        std::sort(kept.begin(), kept.end());
        for (const auto& [when, key] : kept) {
            if (keptBytes <= keptPictureBytes_) break;
            auto it = textures_.find(key);
            keptBytes -= static_cast<size_t>(it->second.width) * it->second.height * 4;
            SDL_DestroyTexture(it->second.texture);
            textures_.erase(it);
        }
    }
    ++renders_;
}

bool SdlRenderer::ReadPixels(Engine::Texture& into) {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (view.w <= 0 || view.h <= 0) return false;
    if (into.width() != view.w || into.height() != view.h) into.Resize(view.w, view.h);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.MutablePixels().data(), view.w * 4) ==
           0;
}

}  // namespace Render
