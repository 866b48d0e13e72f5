#include "platform/media/PictureFile.h"

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

TexturePtr LoadPicture(const std::string& path) {
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media codecs are installed to load {0}", path);
        return nullptr;
    }
    // A still picture reads as a video of one frame.
    std::unique_ptr<IVideoDecoder> decoder = MediaContext::Current().codecs().CreateVideoDecoder();
    std::string error;
    VideoFrame frame;
    if (!decoder || !decoder->Open(path, &error) || !decoder->DecodeFrame(frame) || frame.width <= 0 ||
        frame.height <= 0 || frame.rgba.size() != static_cast<size_t>(frame.width) * frame.height * 4) {
        Log::Error("Cannot load picture {0}: {1}", path, error.empty() ? "not a picture" : error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(frame.width, frame.height);
    std::memcpy(texture->MutablePixels().data(), frame.rgba.data(), frame.rgba.size());
    texture->SetName(path);
    return texture;
}

}  // namespace Engine::Media
