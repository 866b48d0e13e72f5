#pragma once
// Decoded sound in memory: interleaved 32-bit float samples, a channel count and a sample
// rate. Clips are shared (std::shared_ptr) between the sources that play them, the mixer
// thread that reads them and the microphone that writes into them, so every access locks.
// A clip made from a file with Deferred is decoded when it is first played or read; while no
// source holds it, its samples may be dropped again to keep the decoded sounds under a budget,
// and are decoded anew at the next use.

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    // A clip of a sound file that is decoded at its first use. Only the file's first bytes are
    // read now: a file that is missing or is no sound container is logged and gives null. A
    // file that looks right but then fails to decode plays as silence (logged at that use).
    static std::shared_ptr<AudioClip> Deferred(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Sample frames per channel. Asking any of these decodes a deferred clip.
    int samples() const;
    int channels() const;
    int frequency() const;
    // Seconds.
    float length() const;
    double lengthAsDouble() const;

    // Decodes a deferred clip now (a source about to play it calls this on the main thread, so
    // the mixer thread never decodes) and marks it recently used.
    void Preload() const;
    // Whether the samples are in memory (always for clips that are not deferred).
    bool isDecoded() const;

    // Sources holding the clip; a held clip keeps its samples. The mixer's voices count here.
    void Hold() const { holders_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const { holders_.fetch_sub(1, std::memory_order_relaxed); }
    int holders() const { return holders_.load(std::memory_order_relaxed); }

    // The budget for the samples of deferred clips (bytes), and what they hold now.
    static void SetDecodedBudget(size_t bytes);
    static size_t decodedBudget();
    static size_t DecodedBytes();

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
    friend class DecodedSounds;
    // Decodes a deferred clip whose samples are not in memory; takes mutex_ itself.
    void EnsureDecoded() const;
    // Drops the samples of a deferred clip (kept: its length and format); mutex_ held.
    size_t DropSamplesLocked() const;

    std::string name_;
    mutable int samples_;
    mutable int channels_;
    mutable int frequency_;
    mutable std::mutex mutex_;
    mutable std::vector<float> data_;
    // Deferred clips only: the file, whether the format is known, whether samples are loaded.
    std::string source_;
    mutable std::atomic<bool> known_{true};
    mutable std::atomic<bool> loaded_{true};
    mutable bool failed_ = false;
    bool written_ = false;
    mutable std::atomic<uint64_t> lastUse_{0};
    mutable std::atomic<int> holders_{0};
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// A clip reference that counts as a holder while it lives (the mixer's voices use it), so that
// the samples of a clip that is set on a source are never dropped.
class HeldClip {
public:
    HeldClip() = default;
    HeldClip(AudioClipPtr clip) : clip_(std::move(clip)) {  // NOLINT: converts like the pointer
        if (clip_) clip_->Hold();
    }
    HeldClip(const HeldClip& other) : HeldClip(other.clip_) {}
    HeldClip(HeldClip&& other) noexcept : clip_(std::move(other.clip_)) {}
    HeldClip& operator=(HeldClip other) noexcept {
        std::swap(clip_, other.clip_);
        return *this;
    }
    ~HeldClip() {
        if (clip_) clip_->Release();
    }

    AudioClip* get() const { return clip_.get(); }
    AudioClip* operator->() const { return clip_.get(); }
    const AudioClipPtr& ptr() const { return clip_; }
    explicit operator bool() const { return static_cast<bool>(clip_); }
    friend bool operator==(const HeldClip& a, const AudioClipPtr& b) { return a.clip_ == b; }

private:
    AudioClipPtr clip_;
};

}  // namespace Engine::Media
