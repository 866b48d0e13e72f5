#pragma once
// Mixes every playing source into the output format of the sink. The sink's thread calls
// Render; sources change their channel under the same lock from the main thread. A source's
// position counts what Render has really produced, so its time is what has been played.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/AudioClip.h"

namespace Engine::Media {

// One playing clip: the position is kept exactly as clip frames x output rate, so that
// time = position / (outputRate x clipRate) has no rounding drift.
struct MixerVoice {
    HeldClip clip;
    int64_t position = 0;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    float volumeScale = 1.0f;
};

// The state of one source as the mixer sees it. Guarded by AudioMixer::mutex().
struct MixerChannel {
    MixerVoice main;
    std::vector<MixerVoice> oneShots;
    float volume = 1.0f;
    bool mute = false;
    // Last output values of channel 0 (before mute), newest at historyPos - 1.
    std::vector<float> history = std::vector<float>(2048, 0.0f);
    size_t historyPos = 0;
    bool historySilent = true;
    // Receives the channel's output (before mute) on the sink's thread.
    std::function<void(const float* interleaved, int frames)> tap;
};

class AudioMixer {
public:
    AudioMixer(int sampleRate, int channels);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::mutex& mutex() const { return mutex_; }

    std::shared_ptr<MixerChannel> AddChannel();
    void RemoveChannel(const std::shared_ptr<MixerChannel>& channel);

    // Fills frames * channels() interleaved values (replacing what is there). Any thread.
    void Render(float* out, int frames);
    // When nothing plays and nothing listens, counts frames as rendered without computing
    // them (a clock that jumps an hour in a headless run costs nothing) and returns true.
    bool SkipIfIdle(int64_t frames);
    // Output frames rendered so far.
    int64_t renderedFrames() const;

    // Voice helpers; the caller holds mutex().
    double VoiceTime(const MixerVoice& voice) const;
    void SetVoiceTime(MixerVoice& voice, double seconds) const;
    int64_t VoiceSample(const MixerVoice& voice) const;
    void SetVoiceSample(MixerVoice& voice, int64_t sample) const;

private:
    // Adds voice * gain into out (frames * channels_); false once a non-looping voice ends.
    bool MixVoice(MixerVoice& voice, float gain, float* out, int frames);

    int sampleRate_;
    int channels_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<MixerChannel>> channels_list_;
    std::vector<float> channelBuffer_;
    std::vector<float> clipBuffer_;
    int64_t rendered_ = 0;
};

}  // namespace Engine::Media
