/*
 * Turns a draw list into SDL calls, back to front, and keeps a cache of uploaded pictures keyed by
 * picture address. A render fixes the pixels to draw, finds the topmost item hiding all below it,
 * clears if needed, then sends each remaining item either straight to SDL as a rectangle or into a
 * triangle batch. The batch is flushed before the clip, the picture or the drawing path changes,
 * which keeps the paint order. Each render marks the pictures it meets, and the sweep at its end
 * drops or ages the unmarked ones, so an item skipped for being hidden or outside the area must
 * still mark its picture.
 */
#include "platform/backend/sdl/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/Screen.h"

namespace Render {
namespace {

// Clamps first, so values outside 0 to 1 cannot wrap around, then rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A canvas rectangle (y up) as a pixel rectangle of the output.
SDL_Rect ToPixels(const Engine::Rect& r) {
    // The top edge in canvas units is y + height, which becomes the smaller pixel y. Edges round
    // outwards, so a partly covered pixel counts: 10.2 to 20.1 becomes x 10, width 11.
    Engine::Vector2 a = UI::Screen::CanvasToScreen({r.x, r.y + r.height});
    Engine::Vector2 b = UI::Screen::CanvasToScreen({r.x + r.width, r.y});
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The whole pixels a rectangle of the output touches.
SDL_Rect Touched(const SDL_FRect& r) {
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
           outer.y + outer.h >= inner.y + inner.h;
}

// The comparisons are strict: rectangles that only share an edge do not overlap.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, size_t keptPictureBytes)
    : renderer_(renderer), keptPictureBytes_(keptPictureBytes) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer this stays false, and translucent pictures are then
    // drawn without baked looks.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) Destroy(cached);
}

void SdlRenderer::Destroy(CachedTexture& cached) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    for (Baked& baked : cached.baked) SDL_DestroyTexture(baked.texture);
    cached.texture = nullptr;
    cached.baked.clear();
}

// Returns the SDL copy of a picture, sending pixels only when the revision or size differs from
// the cached one. The result is null for a missing or empty picture, or when SDL cannot create the
// texture. It also sets the opaque flag, so it must run before Opaque is asked about the picture.
SDL_Texture* SdlRenderer::Upload(const Engine::TexturePtr& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    // A new picture at the address of a freed one must not inherit its upload.
    if (cached.texture && cached.source.lock() != texture) {
        Destroy(cached);
        cached = {};
    }
    // Marked before the early return below, so that a cache hit also survives the next sweep.
    cached.used = true;
    cached.lastUsed = renders_;
    // This path does not ask for the picture's pixels, which a deferred picture has already
    // released.
    if (cached.texture && cached.revision == texture->revision()) return cached.texture;
    // An SDL texture has a fixed size, so a new revision of the same size reuses it and a resized
    // picture needs another.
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
    // software renderer then scales it with its plain stretch, several times faster. A
    // producer that knows (a video) says so; other pictures are looked at.
    cached.opaque = true;
    if (!texture->knownOpaque())
        for (size_t i = 3; i < pixels.size(); i += 4)
            if (pixels[i] != 255) {
                cached.opaque = false;
                break;
            }
    // A weak reference: the cache does not keep a picture alive, and the sweep notices when it is
    // gone.
    cached.source = texture;
    cached.revision = texture->revision();
    cached.deferred = texture->deferred();
    // This has to follow both the upload and the alpha scan, since both read the pixels.
    if (cached.deferred) texture->ReleasePixels();
    ++uploads_;
    return cached.texture;
}

// Draws the queued triangles in one call. The blend mode is set again because an opaque rectangle
// may have left this same texture at no blending. With an empty batch the texture does not matter,
// so callers may pass the one from an earlier run.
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
    // The two triangles must share the diagonal exactly, BL and TR, in both position and texture
    // coordinates. Anything else goes to the triangle path.
    if (!same(v[0].position, v[3].position) || !same(v[2].position, v[4].position) || !same(v[0].uv, v[3].uv) ||
        !same(v[2].uv, v[4].uv))
        return false;
    // A colour gradient cannot be drawn by the blitter.
    for (int i = 1; i < 6; ++i)
        if (v[i].color != v[0].color) return false;
    const auto &bl = v[0], &tl = v[1], &tr = v[2], &br = v[5];
    // Each edge must run along an axis and have some length. Right may lie left of left, or top
    // below bottom: that is mirroring, handled as a flip.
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
        // Only a mismatch between corners and texture coordinates shows as a mirrored picture. If
        // both run backwards, the two cancel out and no flip is set.
        if (posFlipX != uvFlipX) flip |= SDL_FLIP_HORIZONTAL;
        if (posFlipY != uvFlipY) flip |= SDL_FLIP_VERTICAL;
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // Texture coordinates become whole texels, rounded to nearest: 0.25 to 0.5 of a picture 64
        // wide gives 16 to 32, a part 16 wide. A part that rounds to nothing is refused below,
        // which also keeps NoteShown from dividing by zero.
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

// Marks a picture as still in use without uploading it. One that was never uploaded stays that way
// until something really draws it.
void SdlRenderer::KeepTexture(const Engine::TexturePtr& texture) {
    if (!texture) return;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        it->second.used = true;
        it->second.lastUsed = renders_;
    }
}

void SdlRenderer::Render(const UI::DrawList& list, Engine::Color clear, const Engine::Rect* area) {
    // The pixels the area touches. Nothing draws outside the pixels its bounds touch, so
    // these hold every pixel that the changed items drew before and draw now.
    SDL_Rect areaPixels{};
    shownSizes_.clear();
    if (area) {
        areaPixels = ToPixels(*area);
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        SDL_Rect whole{0, 0, view.w, view.h};
        // The area lies wholly outside the output: nothing is drawn, but the list's pictures are
        // still marked so that this sweep does not drop them.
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
        // Drawing coordinates count from the viewport's corner, so the origin is 0, 0 wherever the
        // viewport sits in the window.
        SDL_Rect view{};
        SDL_RenderGetViewport(renderer_, &view);
        lastDrawn_ = {0, 0, view.w, view.h};
    }
    SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, area ? &areaPixels : nullptr);
    // Zero means either that nothing covers the drawn pixels or that the very first item does.
    // Both cases clear, which in the second costs one needless fill but changes no pixel of the
    // result.
    const size_t first = FirstSeen(list, lastDrawn_);
    // Not SDL_RenderClear: it would ignore the viewport and paint over the window's frame.
    // An opaque fill needs no blending, which the software renderer would do per pixel. An
    // opaque picture over all of it leaves nothing to clear.
    if (first == 0) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, area ? &areaPixels : nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }

    // The area in canvas units, as wide as its pixels, to leave out items it does not touch.
    Engine::Rect areaCanvas{};
    // Converted back from the pixels and not taken from the given area, which may be smaller. The
    // clear wipes whole pixels, so an item touching only the rounded-out edge has to be drawn
    // again too.
    if (area) {
        Engine::Vector2 a =
            UI::Screen::ScreenToCanvas({static_cast<float>(areaPixels.x), static_cast<float>(areaPixels.y)});
        Engine::Vector2 b = UI::Screen::ScreenToCanvas(
            {static_cast<float>(areaPixels.x + areaPixels.w), static_cast<float>(areaPixels.y + areaPixels.h)});
        areaCanvas = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    SDL_Texture* batchTexture = nullptr;
    // These two mirror the clip already set on the renderer above. They must be changed together
    // with it, or a needed clip change would be missed.
    bool clipped = area != nullptr;
    SDL_Rect clipRect = areaPixels;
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
            // A picture that cannot be uploaded skips its item. Going on with a null texture would
            // paint a solid rectangle in its place.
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
        // Queued triangles belong to the old clip, so they are drawn before it changes.
        if (itemClipped != clipped || (itemClipped && !SDL_RectEquals(&clip, &clipRect))) {
            Flush(batchTexture);
            clipped = itemClipped;
            clipRect = clip;
            SDL_RenderSetClipRect(renderer_, clipped ? &clipRect : nullptr);
        }
        // Rectangles go to SDL at once, so triangles queued by earlier items must be drawn first
        // or they would land on top.
        if (PlainRect plain; AsPlainRect(list, item, item.texture, plain)) {
            Flush(batchTexture);
            const SDL_Color& color = plain.color;
            // An opaque rectangle fills every pixel it touches, with no blending: what the
            // cover test in FirstSeen counts on.
            const bool opaque = Opaque(plain, item.texture);
            // Rounded outwards to whole pixels: a rectangle at 10.4 and 20 wide ends at 30.4, so
            // it fills pixels 10 to 30, 21 in all.
            const SDL_Rect pixels = Touched(plain.dst);
            if (texture) {
                // Colour, alpha and blend mode stay on the texture between draws, so each draw
                // sets all three for its own item.
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
                SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                if (opaque) {
                    NoteShown(item.texture, plain, pixels.w, pixels.h);
                    if (plain.flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, texture, &plain.src, &pixels);
                    else SDL_RenderCopyEx(renderer_, texture, &plain.src, &pixels, 0, nullptr, plain.flip);
                } else {
                    // The software renderer draws a float rectangle over its whole-number part.
                    const SDL_Rect whole{static_cast<int>(plain.dst.x), static_cast<int>(plain.dst.y),
                                         static_cast<int>(plain.dst.w), static_cast<int>(plain.dst.h)};
                    NoteShown(item.texture, plain, whole.w, whole.h);
                    // A baked look already holds the scale, flip and tint, so it is copied one to
                    // one with blending only. Null means drawing the picture directly.
                    if (SDL_Texture* baked = software_ ? BakedLook(item.texture, plain, whole) : nullptr)
                        SDL_RenderCopy(renderer_, baked, nullptr, &whole);
                    else if (plain.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &plain.src, &plain.dst);
                    else SDL_RenderCopyExF(renderer_, texture, &plain.src, &plain.dst, 0, nullptr, plain.flip);
                }
            } else if (opaque) {
                SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(renderer_, &pixels);
                // The translucent fill below relies on blending being the renderer's resting
                // state, so it is restored after each opaque fill.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            } else {
                SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
                SDL_RenderFillRectF(renderer_, &plain.dst);
            }
            continue;
        }
        // Turned or mirrored by its corners: the picture is wanted at its own size.
        if (item.texture) {
            auto& size = shownSizes_[item.texture.get()];
            size = {std::max(size.first, item.texture->width()), std::max(size.second, item.texture->height())};
        }
        if (texture != batchTexture) {
            Flush(batchTexture);
            batchTexture = texture;
        }
        // A vertex range reaching past the end of the list is cut off there.
        uint32_t end =
            std::min<uint32_t>(item.firstVertex + item.vertexCount, static_cast<uint32_t>(list.vertices.size()));
        for (uint32_t i = item.firstVertex; i < end; ++i) {
            const UI::UIVertex& v = list.vertices[i];
            Engine::Vector2 p = UI::Screen::CanvasToScreen(v.position);
            batch_.push_back({{p.x, p.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
    }
    Flush(batchTexture);
    // The renderer is borrowed, so no clip is left behind for whoever draws with it next.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Sizes are reported after drawing, when the largest use of each picture is known. With
    // several areas this happens once per part.
    for (const auto& [texture, size] : shownSizes_)
        const_cast<Engine::Texture*>(texture)->NoteShownSize(size.first, size.second);
    SweepTextures();
}

// Finds or makes a copy of the picture as this item shows it. The caller must have uploaded the
// picture in this render, because the copy is made from the uploaded pixels and not from the
// picture's own.
SDL_Texture* SdlRenderer::BakedLook(const Engine::TexturePtr& texture, const PlainRect& plain, const SDL_Rect& pixels) {
    const SDL_Color& color = plain.color;
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const bool scaled = plain.src.w != pixels.w || plain.src.h != pixels.h;
    // A plain unscaled copy gains nothing from baking. The size bound is 1048576 pixels: 1024 by
    // 1024 still fits, 1920 by 1080 does not. The product is taken in 64 bits so that it cannot
    // overflow.
    if ((!tinted && !scaled && plain.flip == SDL_FLIP_NONE) || pixels.w <= 0 || pixels.h <= 0 ||
        static_cast<int64_t>(pixels.w) * pixels.h > kMaxBakedPixels)
        return nullptr;
    auto found = textures_.find(texture.get());
    if (found == textures_.end() || !found->second.texture) return nullptr;
    CachedTexture& cached = found->second;
    // A difference in any of these makes another look. A fading picture thus needs a new one for
    // each alpha that is not among those kept.
    auto same = [&](const Baked& b) {
        return b.revision == cached.revision && SDL_RectEquals(&b.src, &plain.src) && b.width == pixels.w &&
               b.height == pixels.h && b.flip == plain.flip && b.color.r == color.r && b.color.g == color.g &&
               b.color.b == color.b && b.color.a == color.a;
    };
    for (Baked& b : cached.baked)
        if (same(b)) {
            b.lastUsed = renders_;
            return b.texture;
        }
    // A new look: it replaces the one drawn longest ago once the picture has a few.
    Baked* slot = nullptr;
    if (cached.baked.size() < kBakedLooks) {
        slot = &cached.baked.emplace_back();
    } else {
        slot = &*std::min_element(cached.baked.begin(), cached.baked.end(),
                                  [](const Baked& a, const Baked& b) { return a.lastUsed < b.lastUsed; });
    }
    // Memory of the right size is reused and simply overwritten; another size needs a new texture.
    if (slot->texture && (slot->width != pixels.w || slot->height != pixels.h)) {
        SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
    }
    if (!slot->texture) {
        slot->texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pixels.w, pixels.h);
        if (!slot->texture) {
            // An entry without a texture is taken out, so that the ones left each own one.
            cached.baked.erase(cached.baked.begin() + (slot - cached.baked.data()));
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot->texture, SDL_BLENDMODE_BLEND);
    }
    // The software renderer's picture is its own memory: locking it reads what was uploaded.
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(cached.texture, nullptr, &from, &fromPitch) != 0) return nullptr;
    if (SDL_LockTexture(slot->texture, nullptr, &to, &toPitch) != 0) {
        SDL_UnlockTexture(cached.texture);
        return nullptr;
    }
    // Nearest texel, sampled where the software renderer's own scaling samples, with the
    // tint multiplied in as it multiplies it.
    uint8_t tint[4][256];
    const Uint8 factors[4] = {color.r, color.g, color.b, color.a};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) tint[c][v] = static_cast<uint8_t>(v * factors[c] / 255);
    const bool flipX = plain.flip & SDL_FLIP_HORIZONTAL, flipY = plain.flip & SDL_FLIP_VERTICAL;
    // Steps through the source in 16.16 fixed point, starting half a step in. Two texels drawn
    // over four pixels give a step of 0.5 and positions 0.25, 0.75, 1.25 and 1.75, so texels 0, 0,
    // 1 and 1.
    const uint32_t stepX = (static_cast<uint32_t>(plain.src.w) << 16) / pixels.w;
    const uint32_t stepY = (static_cast<uint32_t>(plain.src.h) << 16) / pixels.h;
    // The source column for each output column is the same in every row, so it is worked out once.
    columns_.resize(static_cast<size_t>(pixels.w));
    for (int x = 0, pos = static_cast<int>(stepX / 2); x < pixels.w; ++x, pos += static_cast<int>(stepX)) {
        int sx = std::min(pos >> 16, plain.src.w - 1);
        // Mirrored within the shown part, not the whole picture: for a part at 10 and 4 wide, the
        // first column reads texel 13.
        columns_[static_cast<size_t>(x)] = plain.src.x + (flipX ? plain.src.w - 1 - sx : sx);
    }
    uint32_t posY = stepY / 2;
    for (int y = 0; y < pixels.h; ++y, posY += stepY) {
        int sy = std::min(static_cast<int>(posY >> 16), plain.src.h - 1);
        sy = plain.src.y + (flipY ? plain.src.h - 1 - sy : sy);
        // Rows are found by the pitch SDL reports, which may be larger than four bytes times the
        // width.
        const uint8_t* row = static_cast<const uint8_t*>(from) + static_cast<size_t>(sy) * fromPitch;
        uint8_t* out = static_cast<uint8_t*>(to) + static_cast<size_t>(y) * toPitch;
        for (int x = 0; x < pixels.w; ++x, out += 4) {
            const uint8_t* texel = row + static_cast<size_t>(columns_[static_cast<size_t>(x)]) * 4;
            out[0] = tint[0][texel[0]];
            out[1] = tint[1][texel[1]];
            out[2] = tint[2][texel[2]];
            out[3] = tint[3][texel[3]];
        }
    }
    SDL_UnlockTexture(slot->texture);
    SDL_UnlockTexture(cached.texture);
    // Recorded once the pixels are complete: later draws compare against these values to find this
    // look.
    slot->src = plain.src;
    slot->width = pixels.w;
    slot->height = pixels.h;
    slot->flip = plain.flip;
    slot->color = color;
    slot->revision = cached.revision;
    slot->lastUsed = renders_;
    return slot->texture;
}

// A colour tint does not matter here, only alpha: the item's must be 255 and the picture must have
// no see-through pixel. A picture missing from the cache counts as not opaque.
bool SdlRenderer::Opaque(const PlainRect& plain, const Engine::TexturePtr& texture) {
    if (plain.color.a != 255) return false;
    if (!texture) return true;
    auto it = textures_.find(texture.get());
    return it != textures_.end() && it->second.opaque;
}

// Scales the drawn size up from the part to the whole picture: 64 texels of a picture 256 wide,
// drawn 32 pixels wide, count as 32 * 256 / 64 = 128. Several items showing one picture keep the
// larger width and height.
void SdlRenderer::NoteShown(const Engine::TexturePtr& texture, const PlainRect& plain, int width, int height) {
    // The size the whole picture would have, drawn at this scale.
    int w = static_cast<int>(std::lround(static_cast<double>(width) * texture->width() / plain.src.w));
    int h = static_cast<int>(std::lround(static_cast<double>(height) * texture->height() / plain.src.h));
    auto& size = shownSizes_[texture.get()];
    size = {std::max(size.first, w), std::max(size.second, h)};
}

// Searches from the top item down and stops at the first one that covers the drawn pixels.
// Counting whole touched pixels is right only because Render fills opaque rectangles that way; the
// two must stay in step.
size_t SdlRenderer::FirstSeen(const UI::DrawList& list, const SDL_Rect& drawn) {
    for (size_t i = list.items.size(); i-- > 0;) {
        const UI::DrawItem& item = list.items[i];
        if (item.vertexCount == 0 || item.color.a <= 0) continue;
        PlainRect plain;
        if (!AsPlainRect(list, item, item.texture, plain) || plain.color.a != 255 ||
            !Contains(Touched(plain.dst), drawn))
            continue;
        // A clip may cut the item down, so it has to contain the drawn pixels as well.
        if (item.clipped && !Contains(ToPixels(item.clipRect), drawn)) continue;
        // Tested last, as it may upload the picture. The upload must come before Opaque, which
        // reads the flag it sets.
        if (item.texture && (!Upload(item.texture) || !Opaque(plain, item.texture))) continue;
        return i;
    }
    return 0;
}

// Ends a render. Pictures that were used stay, unused deferred ones stay within the byte bound,
// and the others go, as do those whose source no longer exists.
void SdlRenderer::SweepTextures() {
    // Between parts nothing may be dropped: a picture unused in one area may be drawn in the next.
    if (drawingParts_) return;
    lastDrawnParts_.assign(1, lastDrawn_);
    size_t keptBytes = 0;
    std::vector<std::pair<uint64_t, const Engine::Texture*>> kept;
    for (auto it = textures_.begin(); it != textures_.end();) {
        CachedTexture& c = it->second;
        bool keep = c.used && !c.source.expired();
        if (!c.used && c.deferred && !c.source.expired()) {
            keep = true;
            // Only the picture itself is counted, at four bytes a pixel, not its baked looks.
            keptBytes += static_cast<size_t>(c.width) * c.height * 4;
            kept.emplace_back(c.lastUsed, it->first);
        }
        if (!keep) {
            Destroy(c);
            it = textures_.erase(it);
        } else {
            // Cleared so that the next render has to mark it anew.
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
            Destroy(it->second);
            textures_.erase(it);
        }
    }
    // Advances once per sweep, so all parts of one render share the same number in lastUsed.
    ++renders_;
}

// Runs a full limited render for each area, so clearing and the search for a covering item are
// done part by part. The sweep is held back until all are drawn.
void SdlRenderer::Render(const UI::DrawList& list, Engine::Color clear, const std::vector<Engine::Rect>& areas) {
    std::vector<SDL_Rect> parts;
    SDL_Rect all{};
    drawingParts_ = true;
    for (const Engine::Rect& area : areas) {
        Render(list, clear, &area);
        if (lastDrawn_.w <= 0 || lastDrawn_.h <= 0) continue;
        // The union is a bounding box and may include pixels that no part drew; the list of parts
        // stays exact.
        if (all.w > 0) SDL_UnionRect(&all, &lastDrawn_, &all);
        else all = lastDrawn_;
        parts.push_back(lastDrawn_);
    }
    drawingParts_ = false;
    lastDrawn_ = all;
    SweepTextures();
    // Must follow the sweep, which sets the list to the single bounding box.
    lastDrawnParts_ = std::move(parts);
}

// Copies the current viewport into the picture, resizing it only when its size differs. Returns
// false for an empty viewport or when SDL cannot read the pixels.
bool SdlRenderer::ReadPixels(Engine::Texture& into) {
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    if (view.w <= 0 || view.h <= 0) return false;
    if (into.width() != view.w || into.height() != view.h) into.Resize(view.w, view.h);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.MutablePixels().data(), view.w * 4) ==
           0;
}

}  // namespace Render
