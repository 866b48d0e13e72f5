#pragma once
// The media context of headless runs and tests: the given codecs (FFmpeg's in the app), the
// null audio sink on the frame loop's clock, a simulated microphone and, when asked, a
// simulated front camera. Video players wait for their decoder so runs repeat exactly.

#include <memory>
#include <string>

#include "platform/media/MediaContext.h"

namespace Engine::Media {

struct HeadlessMediaOptions {
    bool simulatedCamera = false;
    // A simulated back camera beside the front one.
    bool simulatedBackCamera = false;
    bool simulatedMicrophone = true;
    int sampleRate = 48000;
    int channels = 2;
    std::string recordingDirectory;
};

std::unique_ptr<MediaContext> CreateHeadlessMedia(Runtime& runtime, std::shared_ptr<IMediaCodecs> codecs,
                                                  const HeadlessMediaOptions& options = {});

}  // namespace Engine::Media
