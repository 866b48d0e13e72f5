#pragma once
// Decodes the first audio track of a file into a clip: 32-bit float, the file's rate, mono
// or stereo (more channels are mixed down to stereo).

#include <string>

#include "platform/media/AudioClip.h"

namespace Engine::Media::ffmpeg {

AudioClipPtr DecodeAudio(const std::string& path, std::string* error);

}  // namespace Engine::Media::ffmpeg
