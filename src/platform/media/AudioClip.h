#pragma once
// Decoded sound in memory: interleaved 32-bit float samples, a channel count and a sample
// rate. Clips are shared (std::shared_ptr) between the sources that play them, the mixer
// thread that reads them and the microphone that writes into them, so every access locks.

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine::Media {

class AudioClip {
public:
    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    // A silent clip of the given size (as the microphone records into).
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    // Wraps samples that are already decoded; samples.size() must be a multiple of channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);
    // Decodes a sound file (WAV, OGG, MP3, AAC, ...) with the installed media codecs. Logs and
    // returns null when the file cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Sample frames per channel.
    int samples() const { return samples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }
    double lengthAsDouble() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }

    // Reads data.size() interleaved values starting at sample frame offsetSamples, wrapping
    // around the end of the clip. False (and nothing read) for an empty clip or a negative offset.
    bool GetData(std::vector<float>& data, int offsetSamples) const;
    bool GetData(float* data, size_t count, int offsetSamples) const;
    // Writes interleaved values from sample frame offsetSamples on, wrapping around the end.
    bool SetData(const std::vector<float>& data, int offsetSamples);
    bool SetData(const float* data, size_t count, int offsetSamples);

    // For the mixer: frames [frame, frame + count) of one channel pair, no wrap; frames past
    // the end read as silence. out receives count * channels() values.
    void ReadFrames(long long frame, float* out, size_t count) const;

private:
    std::string name_;
    int samples_;
    int channels_;
    int frequency_;
    mutable std::mutex mutex_;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace Engine::Media
