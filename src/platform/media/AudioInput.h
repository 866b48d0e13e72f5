#pragma once
// Feeds a recorder with what an audio source plays (before its mute, so a muted microphone
// source is still recorded), stamped on the recording's shared clock. Channels are mapped
// to the recorder's count; the recorder's sample rate must be the audio output's.

#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/RealtimeClock.h"

namespace Engine::Media {

class AudioSource;

class AudioInput {
public:
    AudioInput(std::shared_ptr<IMediaRecorder> recorder, RealtimeClock clock, AudioSource* source);
    ~AudioInput();
    AudioInput(const AudioInput&) = delete;
    AudioInput& operator=(const AudioInput&) = delete;

    void Dispose();

private:
    struct Shared {
        std::mutex mutex;
        std::shared_ptr<IMediaRecorder> recorder;
        long long startStamp = 0;
        long long frames = 0;
        int inChannels = 0;
        int outChannels = 0;
        int rate = 0;
        std::vector<float> mapped;
    };
    std::shared_ptr<Shared> shared_;
    Ref<AudioSource> source_;
};

}  // namespace Engine::Media
