#include "platform/backend/sdl/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

namespace Render {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

SDL_FRect SdlRenderer::CanvasArea(Engine::Vector2 canvasSize) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float availW = std::max(1.0f, w - 2 * frameMargin_), availH = std::max(1.0f, h - 2 * frameMargin_);
    float scale = std::min(availW / canvasSize.x, availH / canvasSize.y);
    float cw = canvasSize.x * scale, ch = canvasSize.y * scale;
    return {(w - cw) / 2 + shake_.x, (h - ch) / 2 + shake_.y, cw, ch};
}

Engine::Vector2 SdlRenderer::ToCanvas(Engine::Vector2 p, Engine::Vector2 canvasSize) const {
    SDL_FRect area = CanvasArea(canvasSize);
    return {(p.x - area.x) * canvasSize.x / area.w, (p.y - area.y) * canvasSize.y / area.h};
}

SDL_Texture* SdlRenderer::Upload(const Engine::TexturePtr& texture) {
    if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
    CachedTexture& cached = textures_[texture.get()];
    // A new picture at a recycled address must not inherit the old one's upload.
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

void SdlRenderer::DrawQuad(const DrawItem& item, float scale, SDL_FPoint origin) {
    SDL_Texture* texture = item.texture ? Upload(item.texture) : nullptr;
    if (item.texture && !texture) return;
    SDL_Color color = ToSdl(item.color);
    if (color.a == 0) return;
    const float u0 = item.uv.x, v0 = item.uv.y, u1 = item.uv.x + item.uv.width, v1 = item.uv.y + item.uv.height;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {origin.x + item.corners[i].x * scale, origin.y + item.corners[i].y * scale};
        vertices[i].color = color;
        vertices[i].tex_coord = uv[i];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlRenderer::DrawText(const DrawItem& item, float scale, SDL_FPoint origin) {
    if (item.color.a <= 0 || item.runs.empty()) return;
    // The box's own axes carry its rotation and scale.
    Engine::Vector2 c0 = item.corners[0], c1 = item.corners[1], c3 = item.corners[3];
    Engine::Vector2 ax = c1 - c0, ay = c3 - c0;
    float boxW = ax.magnitude() * scale, boxH = ay.magnitude() * scale;
    if (boxW <= 0 || boxH <= 0) return;
    Engine::Vector2 ux = ax / ax.magnitude(), uy = ay / ay.magnitude();

    int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize * scale)));
    auto layout = text_.Lay(item.runs, item.fontPath, pixelSize, item.wrap ? static_cast<int>(boxW) : 0);
    float lineHeight = layout.lineHeight * item.lineSpacing;
    float total = lineHeight * static_cast<float>(layout.lines.size());
    float y = item.valign == TextVAlign::Top ? 0 : item.valign == TextVAlign::Middle ? (boxH - total) / 2 : boxH - total;

    Engine::Vector2 base{origin.x + c0.x * scale, origin.y + c0.y * scale};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (const auto& line : layout.lines) {
        float x = item.align == TextAlign::Left ? 0 : item.align == TextAlign::Center ? (boxW - line.width) / 2 : boxW - line.width;
        for (const auto& piece : line.pieces) {
            if (!piece.texture) continue;
            Engine::Color c = piece.color * item.color;
            SDL_Color color = ToSdl(c);
            float px = x + piece.x, py = y;
            const float local[4][2] = {{px, py}, {px + piece.width, py}, {px + piece.width, py + piece.height}, {px, py + piece.height}};
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            SDL_Vertex v[4];
            for (int i = 0; i < 4; ++i) {
                Engine::Vector2 p = base + ux * local[i][0] + uy * local[i][1];
                v[i].position = {p.x, p.y};
                v[i].color = color;
                v[i].tex_coord = uv[i];
            }
            SDL_RenderGeometry(renderer_, piece.texture, v, 4, indices, 6);
        }
        y += lineHeight;
    }
}

void SdlRenderer::Render(const DrawList& list) {
    SDL_Color frame = ToSdl(frameColor_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, frame.r, frame.g, frame.b, 255);
    SDL_RenderClear(renderer_);

    SDL_FRect area = CanvasArea(list.canvasSize);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRectF(renderer_, &area);

    float scale = area.w / list.canvasSize.x;
    SDL_FPoint origin{area.x, area.y};
    SDL_Rect canvasClip{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    for (const auto& item : list.items) {
        SDL_Rect clip = canvasClip;
        if (item.hasClip) {
            SDL_Rect own{static_cast<int>(std::floor(origin.x + item.clip.x * scale)),
                         static_cast<int>(std::floor(origin.y + item.clip.y * scale)),
                         static_cast<int>(std::ceil(item.clip.width * scale)),
                         static_cast<int>(std::ceil(item.clip.height * scale))};
            if (!SDL_IntersectRect(&canvasClip, &own, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        if (item.kind == DrawItem::Kind::Quad) DrawQuad(item, scale, origin);
        else DrawText(item, scale, origin);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SweepTextures();
    text_.EndFrame();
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
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (into.width() != w || into.height() != h) into.Resize(w, h);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.MutablePixels().data(), w * 4) == 0;
}

}  // namespace Render
