#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows top to bottom. Video frames, camera frames,
// decoded pictures and text all end up in one; the renderer uploads it again whenever its
// revision changes.
// A picture may be deferred: its size is known at once, its pixels are decoded the first time
// anything reads them, and may be let go of again (they are decoded anew when next read), so a
// picture that no screen shows costs neither the decoding nor the memory.
// Two notes pass between a producer and the renderer: a producer that knows every pixel is
// opaque (a video frame) says so, and need not have it checked; the renderer notes the size
// in output pixels that it last drew the picture at, so a producer that can make its
// pictures at any size (a video) makes them no bigger than they are shown.

#include <cstdint>
#include <functional>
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

    // Makes this a deferred picture of the given size; `decode` fills width * height * 4 bytes
    // (false when the file could not be read: the picture then stays transparent).
    using Decoder = std::function<bool(std::vector<uint8_t>& rgba)>;
    void SetDeferred(int width, int height, Decoder decode) {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.clear();
        pixels_.shrink_to_fit();
        decoder_ = std::move(decode);
        decoded_ = false;
        knownOpaque_ = false;
        ++revision_;
    }
    bool deferred() const { return static_cast<bool>(decoder_); }
    // Whether the pixels are in memory now.
    bool decoded() const { return !decoder_ || decoded_; }
    size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }
    // Lets a deferred picture's pixels go; they are decoded again when next read. The
    // revision stays: the picture is the same.
    void ReleasePixels() {
        if (!decoder_ || !decoded_) return;
        decoded_ = false;
        pixels_.clear();
        pixels_.shrink_to_fit();
    }

    void Resize(int width, int height) {
        decoder_ = nullptr;
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
        knownOpaque_ = false;
        ++revision_;
    }
    // Row-major RGBA bytes, width * height * 4 of them.
    const std::vector<uint8_t>& pixels() const {
        Decode();
        return pixels_;
    }
    std::vector<uint8_t>& MutablePixels() {
        Decode();
        decoder_ = nullptr;  // written by hand from now on: never decoded over
        knownOpaque_ = false;
        ++revision_;
        return pixels_;
    }
    // Marks the pixels as changed after writing through MutablePixels' result later on.
    void Touch() {
        knownOpaque_ = false;
        ++revision_;
    }
    uint64_t revision() const { return revision_; }

    // Promises that every pixel's alpha is 255 until the pixels are next written.
    void MarkOpaque() { knownOpaque_ = true; }
    bool knownOpaque() const { return knownOpaque_; }
    // The size the picture was last drawn at, in output pixels (0 x 0 before it was drawn).
    void NoteShownSize(int width, int height) {
        shownWidth_ = width;
        shownHeight_ = height;
    }
    int shownWidth() const { return shownWidth_; }
    int shownHeight() const { return shownHeight_; }

    Color GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
        Decode();
        const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    }
    void Fill(Color c) {
        Decode();
        decoder_ = nullptr;
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = ToByte(c.r);
            pixels_[i + 1] = ToByte(c.g);
            pixels_[i + 2] = ToByte(c.b);
            pixels_[i + 3] = ToByte(c.a);
        }
        knownOpaque_ = false;
        ++revision_;
    }

private:
    void Decode() const {
        if (!decoder_ || decoded_) return;
        decoded_ = true;
        pixels_.assign(byteSize(), 0);
        if (!decoder_(pixels_)) pixels_.assign(byteSize(), 0);
    }
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    uint64_t revision_ = 0;
    Decoder decoder_;
    mutable bool decoded_ = false;
    bool knownOpaque_ = false;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace Engine
