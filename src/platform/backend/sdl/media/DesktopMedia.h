#pragma once
// The media context of the desktop app: FFmpeg's codecs, the SDL2 audio device (or the null
// sink on the frame loop's clock when the machine has no sound output, so sounds still end
// and their sources still stop), V4L2 cameras, SDL2 capture for the microphone and, with
// --fake-camera, a simulated front camera listed before the real ones.

#include <memory>
#include <string>

#include "platform/media/MediaContext.h"

namespace Engine::Media {

struct DesktopMediaOptions {
    bool fakeCamera = false;
    int sampleRate = 48000;
    int channels = 2;
    std::string recordingDirectory;
};

std::unique_ptr<MediaContext> CreateDesktopMedia(Runtime& runtime, const DesktopMediaOptions& options = {});

}  // namespace Engine::Media
