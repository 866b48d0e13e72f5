/*
 * Opens the file with a temporary decoder just to read its VideoInfo, then keeps the path and that
 * info. No decoded data stays with the clip, so whoever plays it opens the file again.
 */
#include "platform/media/VideoClip.h"

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

std::shared_ptr<VideoClip> VideoClip::Load(const std::string& path) {
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media codecs are installed to load {0}", path);
        return nullptr;
    }
    auto decoder = MediaContext::Current().codecs().CreateVideoDecoder();
    std::string error;
    if (!decoder || !decoder->Open(path, &error)) {
        Log::Error("Cannot load video clip {0}: {1}", path, error);
        return nullptr;
    }
    return std::make_shared<VideoClip>(path, decoder->info());
}

}  // namespace Engine::Media
