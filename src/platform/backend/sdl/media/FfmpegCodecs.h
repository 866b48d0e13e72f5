#pragma once
// The media codecs on FFmpeg's libraries: sound files and videos decoded with libavformat /
// libavcodec, pictures converted with libswscale, sound with libswresample, the spectrum's
// FFT from libavutil and MP4 files written with libx264 and FFmpeg's AAC encoder.

#include <memory>

#include "platform/media/IMediaCodecs.h"

namespace Engine::Media {

std::shared_ptr<IMediaCodecs> CreateFfmpegCodecs();

}  // namespace Engine::Media
