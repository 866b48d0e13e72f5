#pragma once
// Small helpers shared by the FFmpeg-backed codecs.

#include <string>

extern "C" {
#include <libavutil/error.h>
}

namespace Engine::Media::ffmpeg {

inline std::string ErrorText(int code) {
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return buffer;
}

// Quiets FFmpeg's own logging (we report failures ourselves) and sets up networking once.
void InitializeOnce();

}  // namespace Engine::Media::ffmpeg
