#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows top to bottom. Video frames, camera frames,
// decoded pictures and text all end up in one; the renderer uploads it again whenever its
// revision changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Engine {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void Resize(int width, int height) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        ++revision_;
    }
    // Row-major RGBA bytes, width * height * 4 of them.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& MutablePixels() {
        ++revision_;
        return pixels_;
    }
    // Marks the pixels as changed after writing through MutablePixels' result later on.
    void Touch() { ++revision_; }
    uint64_t revision() const { return revision_; }

    Color GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    void Fill(Color c) {
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = ToByte(c.r);
            pixels_[i + 1] = ToByte(c.g);
            pixels_[i + 2] = ToByte(c.b);
            pixels_[i + 3] = ToByte(c.a);
        }
        ++revision_;
    }

private:
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Engine
