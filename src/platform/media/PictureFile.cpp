/*
 * Loads a picture file into a texture by one of two routes. A file with a usable PNG header gets a
 * texture of that size at once, and a callback decodes the pixels later; other files go through
 * the video decoder straight away and have their frame copied in. Both routes log a failure, but
 * on the deferred one a decoding failure shows up only when the callback runs, after LoadPicture
 * has already returned a texture.
 */
#include "platform/media/PictureFile.h"

#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

namespace {

// The size a PNG file's header gives; false for anything else.
bool PngSize(const std::string& path, int& width, int& height) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, 4
    // of width and 4 of height. A shorter file fails the read.
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG stores numbers with the high byte first: 00 00 01 00 reads as 256.
    auto be = [&](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               head[at + 3];
    };
    uint32_t w = be(16), h = be(20);
    // A refused size sends the caller to the route that decodes at once.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodeInto(const std::string& path, VideoFrame& frame, std::string& error) {
    std::unique_ptr<IVideoDecoder> decoder = MediaContext::Current().codecs().CreateVideoDecoder();
    // The product is taken as size_t so that it cannot overflow an int, and the match lets the
    // caller copy the whole buffer.
    return decoder && decoder->Open(path, &error) && decoder->DecodeFrame(frame) && frame.width > 0 &&
           frame.height > 0 && frame.rgba.size() == static_cast<size_t>(frame.width) * frame.height * 4;
}

}  // namespace

TexturePtr LoadPicture(const std::string& path) {
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media codecs are installed to load {0}", path);
        return nullptr;
    }
    // A PNG's header gives its size: the pixels are decoded when something first reads them.
    // The codecs are the ones installed now, kept with the picture.
    int width = 0, height = 0;
    if (PngSize(path, width, height)) {
        auto texture = std::make_shared<Texture>();
        texture->SetName(path);
        std::shared_ptr<IMediaCodecs> codecs = MediaContext::Current().sharedCodecs();
        texture->SetDeferred(width, height, [path, width, height, codecs](std::vector<uint8_t>& rgba) {
            std::unique_ptr<IVideoDecoder> decoder = codecs ? codecs->CreateVideoDecoder() : nullptr;
            std::string error;
            VideoFrame frame;
            // The copy below needs both buffers to be equally long; a file replaced since its
            // header was read can fail here.
            if (!decoder || !decoder->Open(path, &error) || !decoder->DecodeFrame(frame) || frame.width != width ||
                frame.height != height || frame.rgba.size() != rgba.size()) {
                Log::Error("Cannot load picture {0}: {1}", path, error.empty() ? "not a picture" : error);
                return false;
            }
            std::memcpy(rgba.data(), frame.rgba.data(), rgba.size());
            return true;
        });
        return texture;
    }
    // A still picture reads as a video of one frame.
    std::string error;
    VideoFrame frame;
    if (!DecodeInto(path, frame, error)) {
        Log::Error("Cannot load picture {0}: {1}", path, error.empty() ? "not a picture" : error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(frame.width, frame.height);
    std::memcpy(texture->MutablePixels().data(), frame.rgba.data(), frame.rgba.size());
    texture->SetName(path);
    return texture;
}

}  // namespace Engine::Media
