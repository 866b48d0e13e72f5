#pragma once
// A picture to draw: a texture and the part of it (in pixels, top-left origin) that the
// sprite covers. Sprites are values; two are the same sprite when they show the same part of
// the same texture.

#include <memory>
#include <string>

#include "platform/engine/Rect.h"
#include "platform/engine/Texture.h"

namespace UI {

struct Sprite {
    Engine::TexturePtr texture;
    Engine::Rect rect;  // pixels; empty means the whole texture
    std::string name;

    Sprite() = default;
    explicit Sprite(Engine::TexturePtr t, std::string n = {}) : texture(std::move(t)), name(std::move(n)) {}
    Sprite(Engine::TexturePtr t, Engine::Rect r, std::string n = {})
        : texture(std::move(t)), rect(r), name(std::move(n)) {}

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect; }

    // The sprite's size in pixels.
    Engine::Vector2 size() const {
        if (!texture) return {0, 0};
        if (rect.width > 0 && rect.height > 0) return {rect.width, rect.height};
        return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    }
    // The covered part in texture coordinates.
    Engine::Rect uvRect() const {
        if (!texture || texture->width() == 0 || texture->height() == 0 || rect.width <= 0 || rect.height <= 0)
            return {0, 0, 1, 1};
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

}  // namespace UI
