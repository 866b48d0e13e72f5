/*
 * Start sets the time origin, and each Pump then renders what the clock has made due since, into a
 * buffer nobody hears. Without a mixer Pump does nothing.
 */
#include "platform/backend/headless/media/NullAudioSink.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioMixer.h"

namespace Engine::Media {

NullAudioSink::NullAudioSink(const IClock& clock, int sampleRate, int channels)
    : clock_(clock), sampleRate_(sampleRate), channels_(channels) {}

bool NullAudioSink::Start(std::shared_ptr<AudioMixer> mixer) {
    mixer_ = std::move(mixer);
    origin_ = clock_.Now();
    rendered_ = 0;
    return true;
}

void NullAudioSink::Stop() { mixer_.reset(); }

void NullAudioSink::Pump() {
    if (!mixer_) return;
    // Counted from the origin, so rounding errors do not add up: 0.5 s at 48000 Hz is 24000
    // frames.
    const long long due = std::llround((clock_.Now() - origin_) * sampleRate_);
    if (rendered_ < due && mixer_->SkipIfIdle(due - rendered_)) {
        rendered_ = due;
        return;
    }
    // 2500 due frames become blocks of 1024, 1024 and 452.
    constexpr long long kBlock = 1024;
    while (rendered_ < due) {
        const int frames = static_cast<int>(std::min(kBlock, due - rendered_));
        buffer_.resize(static_cast<size_t>(frames) * channels_);
        mixer_->Render(buffer_.data(), frames);
        rendered_ += frames;
    }
}

}  // namespace Engine::Media
