#pragma once
// The screen recorder's file writer: H.264 video of a given size and frame rate and, unless
// the sample rate or channel count is 0, an AAC audio track. Files go to the media context's
// recording folder under a name of the recorder's choosing (written as name + ".part" and
// renamed when whole); FinishWriting yields the final path.

#include <memory>

#include "platform/media/IMediaCodecs.h"

namespace Engine::Media {

class MP4Recorder {
public:
    // Null (and logged) when the encoder cannot start. keyframeInterval is in seconds.
    static std::shared_ptr<IMediaRecorder> Create(int width, int height, int frameRate, int sampleRate,
                                                  int channelCount, int videoBitRate = 10'000'000,
                                                  float keyframeInterval = 2.0f, int audioBitRate = 64'000);
};

}  // namespace Engine::Media
