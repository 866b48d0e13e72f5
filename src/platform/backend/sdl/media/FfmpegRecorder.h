#pragma once
// Writes MP4 files: H.264 (libx264) video and AAC audio, encoded on a thread of its own from
// the frames and samples committed with their timestamps.

#include <memory>
#include <string>

#include "platform/media/IMediaCodecs.h"

namespace Engine::Media {

class FfmpegRecorder {
public:
    static std::unique_ptr<IMediaRecorder> Open(const RecorderSettings& settings, std::string* error);
};

}  // namespace Engine::Media
