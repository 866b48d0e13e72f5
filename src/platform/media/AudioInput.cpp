/*
 * Installs a tap on an audio source's mixer channel that passes rendered blocks on to a recorder.
 * The tap runs inside the mixer's Render, under the mixer's lock, and then locks the shared state
 * that holds the recorder, the formats and the frame count. Disposal removes the tap before it
 * drops the recorder.
 */
#include "platform/media/AudioInput.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/media/AudioSource.h"

namespace Engine::Media {

AudioInput::AudioInput(std::shared_ptr<IMediaRecorder> recorder, RealtimeClock clock, AudioSource* source)
    : shared_(std::make_shared<Shared>()), source_(source) {
    if (!recorder || !source) return;
    const auto& settings = recorder->settings();
    if (settings.sampleRate <= 0 || settings.channelCount <= 0) {
        Log::Warning("The recording has no audio track; the audio input is ignored");
        return;
    }
    if (settings.sampleRate != source->outputSampleRate()) {
        Log::Error("The recording's sample rate {0} is not the audio output's {1}; no sound is recorded",
                   settings.sampleRate, source->outputSampleRate());
        return;
    }
    shared_->recorder = std::move(recorder);
    shared_->startStamp = clock.timestamp();
    shared_->inChannels = source->outputChannels();
    shared_->outChannels = settings.channelCount;
    shared_->rate = settings.sampleRate;
    // The tap is stored in the mixer channel and can outlive this object, so it must not own the
    // shared state.
    std::weak_ptr<Shared> weak = shared_;
    source->SetOutputTap([weak](const float* data, int frames) {
        auto shared = weak.lock();
        if (!shared) return;
        std::lock_guard lock(shared->mutex);
        if (!shared->recorder) return;
        // Computed from the total frame count so that rounding does not add up: after 1024 frames
        // at 48000 Hz the next stamp is 21,333,333 ns past the start.
        const long long stamp = shared->startStamp + shared->frames * 1'000'000'000LL / shared->rate;
        shared->frames += frames;
        const float* out = data;
        if (shared->inChannels != shared->outChannels) {
            shared->mapped.resize(static_cast<size_t>(frames) * shared->outChannels);
            // Surplus recorder channels repeat the last source channel; surplus source channels
            // are dropped.
            for (int f = 0; f < frames; ++f)
                for (int c = 0; c < shared->outChannels; ++c)
                    shared->mapped[static_cast<size_t>(f) * shared->outChannels + c] =
                        data[static_cast<size_t>(f) * shared->inChannels + std::min(c, shared->inChannels - 1)];
            out = shared->mapped.data();
        }
        shared->recorder->CommitSamples(out, frames, stamp);
    });
}

AudioInput::~AudioInput() { Dispose(); }

void AudioInput::Dispose() {
    // Releases the mixer's lock before the shared one is taken, so the two never nest in the
    // opposite order to the tap's.
    if (auto* source = source_.Get()) source->SetOutputTap(nullptr);
    source_.Reset();
    std::lock_guard lock(shared_->mutex);
    shared_->recorder.reset();
}

}  // namespace Engine::Media
