/*
 * Sums the voices of the registered channels into one interleaved output block. An active channel
 * is mixed into a scratch buffer, which then feeds its history, its tap and, unless it is muted,
 * the output. Voice positions are integers, so resampling only adds the clip's rate for each
 * output frame. One mutex guards the channel list, the voices, the scratch buffers and the frame
 * counter.
 */
#include "platform/media/AudioMixer.h"

#include <algorithm>

namespace Engine::Media {

// The rate is kept at 1 or more because positions are divided by it.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(sampleRate, 1)), channels_(std::clamp(channels, 1, 8)) {}

std::shared_ptr<MixerChannel> AudioMixer::AddChannel() {
    auto channel = std::make_shared<MixerChannel>();
    std::lock_guard lock(mutex_);
    channels_list_.push_back(channel);
    return channel;
}

// Waits for a Render in progress; once this returns, the mixer no longer touches the channel.
void AudioMixer::RemoveChannel(const std::shared_ptr<MixerChannel>& channel) {
    std::lock_guard lock(mutex_);
    std::erase(channels_list_, channel);
}

int64_t AudioMixer::renderedFrames() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

double AudioMixer::VoiceTime(const MixerVoice& voice) const {
    if (!voice.clip) return 0.0;
    return static_cast<double>(voice.position) / (static_cast<double>(sampleRate_) * voice.clip->frequency());
}

void AudioMixer::SetVoiceTime(MixerVoice& voice, double seconds) const {
    if (!voice.clip) return;
    // Half a second of a 44100 Hz clip is 22050 clip frames; at 48000 Hz output the position
    // becomes 22050 x 48000 = 1,058,400,000, which VoiceTime divides by 48000 x 44100 to get 0.5
    // again.
    double clipFrames = std::clamp(seconds, 0.0, voice.clip->lengthAsDouble()) * voice.clip->frequency();
    voice.position = static_cast<int64_t>(clipFrames * sampleRate_ + 0.5);
}

int64_t AudioMixer::VoiceSample(const MixerVoice& voice) const { return voice.position / sampleRate_; }

void AudioMixer::SetVoiceSample(MixerVoice& voice, int64_t sample) const {
    if (!voice.clip) return;
    // The clip's length itself is allowed and means "at the end": a looping voice wraps from
    // there, and AudioSource::Play starts over.
    voice.position = std::clamp<int64_t>(sample, 0, voice.clip->samples()) * sampleRate_;
}

bool AudioMixer::MixVoice(MixerVoice& voice, float gain, float* out, int frames) {
    const AudioClip* clip = voice.clip.get();
    if (!clip || clip->samples() == 0) {
        voice.playing = false;
        return false;
    }
    const int64_t clipRate = clip->frequency();
    const int64_t outRate = sampleRate_;
    const int clipChannels = clip->channels();
    const int64_t endPos = static_cast<int64_t>(clip->samples()) * outRate;
    int done = 0;
    while (done < frames) {
        // Checked only while output is still wanted, so a voice that ends exactly with the block
        // keeps its playing flag until the next Render. A finished voice is parked at endPos,
        // which Play recognises as the end.
        if (voice.position >= endPos) {
            if (!voice.loop) {
                voice.position = endPos;
                voice.playing = false;
                return false;
            }
            // The remainder keeps the overshoot past the end, so a loop stays in step when the
            // rates do not divide evenly.
            voice.position %= endPos;
        }
        // Rounded up to count the output frames that start before the end: 3 clip frames at 24000
        // Hz into 48000 Hz give 144000 / 24000 = 6. The limit of 1024 bounds the size of
        // clipBuffer_.
        int64_t untilEnd = (endPos - voice.position + clipRate - 1) / clipRate;
        int block = static_cast<int>(std::min<int64_t>({static_cast<int64_t>(frames - done), untilEnd, 1024}));
        int64_t first = voice.position / outRate;
        // One frame more than the last one played, since interpolation needs a right-hand
        // neighbour; past the clip's end it reads as silence.
        int64_t last = (voice.position + static_cast<int64_t>(block - 1) * clipRate) / outRate + 1;
        size_t count = static_cast<size_t>(last - first + 1);
        clipBuffer_.resize(count * clipChannels);
        clip->ReadFrames(first, clipBuffer_.data(), count);
        float* dst = out + static_cast<size_t>(done) * channels_;
        for (int i = 0; i < block; ++i) {
            // With a 24000 Hz clip and 48000 Hz output, i = 1 from position 0 gives p = 24000:
            // index 0 and frac 0.5, halfway between clip frames 0 and 1.
            int64_t p = voice.position + static_cast<int64_t>(i) * clipRate;
            size_t index = static_cast<size_t>(p / outRate - first);
            float frac = static_cast<float>(p % outRate) / static_cast<float>(outRate);
            const float* a = &clipBuffer_[index * clipChannels];
            const float* b = a + clipChannels;
            for (int c = 0; c < channels_; ++c) {
                float s;
                // Mono output averages the clip's channels. Otherwise channels map one to one,
                // with the clip's last channel repeated for extra outputs.
                if (channels_ == 1 && clipChannels > 1) {
                    float sa = 0, sb = 0;
                    for (int k = 0; k < clipChannels; ++k) sa += a[k], sb += b[k];
                    s = (sa + (sb - sa) * frac) / clipChannels;
                } else {
                    int src = std::min(c, clipChannels - 1);
                    s = a[src] + (b[src] - a[src]) * frac;
                }
                dst[static_cast<size_t>(i) * channels_ + c] += s * gain;
            }
        }
        voice.position += static_cast<int64_t>(block) * clipRate;
        done += block;
    }
    return true;
}

bool AudioMixer::SkipIfIdle(int64_t frames) {
    std::lock_guard lock(mutex_);
    // A tap counts as activity because it must receive silent blocks too, and so does a one-shot
    // that is paused.
    for (auto& channel : channels_list_)
        if ((channel->main.playing && !channel->main.paused) || !channel->oneShots.empty() || channel->tap)
            return false;
    for (auto& channel : channels_list_)
        if (!channel->historySilent) {
            // Cleared once per idle stretch, so that a spectrum read later does not show old
            // sound; the flag saves refilling it on each call.
            std::fill(channel->history.begin(), channel->history.end(), 0.0f);
            channel->historySilent = true;
        }
    rendered_ += frames;
    return true;
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    const size_t values = static_cast<size_t>(frames) * channels_;
    std::fill(out, out + values, 0.0f);
    for (auto& channel : channels_list_) {
        bool active = (channel->main.playing && !channel->main.paused) || !channel->oneShots.empty();
        if (!active && !channel->tap) {
            if (!channel->historySilent) {
                std::fill(channel->history.begin(), channel->history.end(), 0.0f);
                channel->historySilent = true;
            }
            continue;
        }
        channelBuffer_.assign(values, 0.0f);
        if (channel->main.playing && !channel->main.paused)
            MixVoice(channel->main, channel->volume * channel->main.volumeScale, channelBuffer_.data(), frames);
        for (auto& shot : channel->oneShots)
            if (!shot.paused) MixVoice(shot, channel->volume * shot.volumeScale, channelBuffer_.data(), frames);
        // A paused one-shot still has playing set and therefore survives this.
        std::erase_if(channel->oneShots, [](const MixerVoice& v) { return !v.playing; });

        const size_t historySize = channel->history.size();
        for (int f = 0; f < frames; ++f) {
            // Only the first output channel is kept, in a ring that GetSpectrumData unrolls from
            // historyPos.
            channel->history[channel->historyPos] = channelBuffer_[static_cast<size_t>(f) * channels_];
            if (++channel->historyPos == historySize) channel->historyPos = 0;
        }
        channel->historySilent = false;
        // Called with mutex_ held, so a tap must not call anything that locks this mixer, or it
        // deadlocks.
        if (channel->tap) channel->tap(channelBuffer_.data(), frames);
        if (!channel->mute)
            for (size_t i = 0; i < values; ++i) out[i] += channelBuffer_[i];
    }
    // Only the final sum is limited: 0.8 + 0.6 goes out as 1.0, while history and taps see values
    // before the limit.
    for (size_t i = 0; i < values; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    rendered_ += frames;
}

}  // namespace Engine::Media
