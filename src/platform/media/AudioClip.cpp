#include "platform/media/AudioClip.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      samples_(std::max(lengthSamples, 0)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      data_(static_cast<size_t>(samples_) * channels_, 0.0f) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency) {
    channels = std::max(channels, 1);
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency);
    samples.resize(samples.size() / channels * channels);
    clip->samples_ = static_cast<int>(samples.size() / channels);
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media codecs are installed to load {0}", path);
        return nullptr;
    }
    std::string error;
    auto clip = MediaContext::Current().codecs().DecodeAudioFile(path, &error);
    if (!clip) Log::Error("Cannot load audio clip {0}: {1}", path, error);
    return clip;
}

bool AudioClip::GetData(std::vector<float>& data, int offsetSamples) const {
    return GetData(data.data(), data.size(), offsetSamples);
}

bool AudioClip::GetData(float* data, size_t count, int offsetSamples) const {
    std::lock_guard lock(mutex_);
    if (data_.empty() || offsetSamples < 0) return false;
    size_t pos = (static_cast<size_t>(offsetSamples) % samples_) * channels_;
    for (size_t i = 0; i < count; ++i) {
        data[i] = data_[pos];
        if (++pos == data_.size()) pos = 0;
    }
    return true;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
    return SetData(data.data(), data.size(), offsetSamples);
}

bool AudioClip::SetData(const float* data, size_t count, int offsetSamples) {
    std::lock_guard lock(mutex_);
    if (data_.empty() || offsetSamples < 0) return false;
    size_t pos = (static_cast<size_t>(offsetSamples) % samples_) * channels_;
    for (size_t i = 0; i < count; ++i) {
        data_[pos] = data[i];
        if (++pos == data_.size()) pos = 0;
    }
    return true;
}

void AudioClip::ReadFrames(long long frame, float* out, size_t count) const {
    std::lock_guard lock(mutex_);
    size_t values = count * channels_;
    if (frame < 0 || frame >= samples_) {
        std::fill(out, out + values, 0.0f);
        return;
    }
    size_t available = std::min(count, static_cast<size_t>(samples_ - frame));
    std::memcpy(out, data_.data() + frame * channels_, available * channels_ * sizeof(float));
    std::fill(out + available * channels_, out + values, 0.0f);
}

}  // namespace Engine::Media
