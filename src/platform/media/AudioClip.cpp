/*
 * Holds interleaved float samples, either made in memory or decoded from a file when first needed.
 * A deferred clip decodes in EnsureDecoded, reports its size to the shared DecodedSounds budget,
 * and may later have its samples dropped by Trim and decoded again on the next read. Locks are
 * taken budget first, clip second, so a clip lets go of its own lock before it registers.
 */
#include "platform/media/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

// The deferred clips whose samples are in memory, and the budget they share. A decode that
// goes over the budget drops the samples of the clips used longest ago that no source holds.
class DecodedSounds {
public:
    static DecodedSounds& Get() {
        // Never destroyed: clips held by other static caches outlive every static of this file.
        static DecodedSounds* sounds = new DecodedSounds;
        return *sounds;
    }

    void Add(const AudioClip* clip, size_t bytes) {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.clip == clip; });
        if (it == entries_.end()) {
            entries_.push_back({clip, bytes});
            total_ += bytes;
        }
        Trim(clip);
    }
    void Remove(const AudioClip* clip) {
        std::lock_guard lock(mutex_);
        RemoveLocked(clip);
    }
    void SetBudget(size_t bytes) {
        std::lock_guard lock(mutex_);
        budget_ = bytes;
        Trim(nullptr);
    }
    size_t budget() const {
        std::lock_guard lock(mutex_);
        return budget_;
    }
    size_t total() const {
        std::lock_guard lock(mutex_);
        return total_;
    }
    // Larger numbers mean later use. The counter is atomic because callers take it without mutex_.
    uint64_t NextUse() { return ++uses_; }

private:
    struct Entry {
        const AudioClip* clip;
        size_t bytes;
    };

    // The caller holds mutex_. A clip that is not listed is ignored, which lets the destructor
    // call Remove for one never decoded.
    void RemoveLocked(const AudioClip* clip) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.clip == clip; });
        if (it == entries_.end()) return;
        total_ -= it->bytes;
        entries_.erase(it);
    }

    // Drops the oldest unheld clips (never `keep`, the one just decoded) until under budget.
    void Trim(const AudioClip* keep) {
        if (total_ <= budget_) return;
        // The uses are read once: another thread may mark a clip used while this sorts.
        std::vector<std::pair<uint64_t, Entry>> order;
        // The list is a copy, since RemoveLocked erases from entries_ during the loop below. With
        // 16 MiB allowed and clips of 10, 6 and 8 MiB used in that order, dropping the first
        // leaves 14 and the loop stops.
        for (const Entry& e : entries_) order.push_back({e.clip->lastUse_.load(), e});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [use, e] : order) {
            if (total_ <= budget_) break;
            // Held clips are passed over, so the total can stay above the budget.
            if (e.clip == keep || e.clip->holders() > 0) continue;
            // A clip busy on another thread is left for the next trim.
            std::unique_lock clipLock(e.clip->mutex_, std::try_to_lock);
            if (!clipLock.owns_lock()) continue;
            e.clip->DropSamplesLocked();
            RemoveLocked(e.clip);
        }
    }

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    size_t total_ = 0;
    // 16 MiB, or 4,194,304 float values: about 44 seconds of stereo at 48,000 Hz.
    size_t budget_ = 16u << 20;
    std::atomic<uint64_t> uses_{0};
};

namespace {

// Whether the first bytes of a file are those of a sound container the codecs read: WAV,
// Ogg, FLAC, MP3 (with or without its tag), MP4/M4A or ADTS AAC.
bool LooksLikeSound(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    // Twelve bytes reach the furthest mark, WAVE at offset 8; a shorter file is rejected whatever
    // it starts with.
    unsigned char b[12] = {0};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (in.gcount() < static_cast<std::streamsize>(sizeof b)) {
        why = "is too short to be a sound";
        return false;
    }
    auto at = [&](size_t offset, const char* magic) { return std::memcmp(b + offset, magic, std::strlen(magic)) == 0; };
    if ((at(0, "RIFF") && at(8, "WAVE")) || at(0, "OggS") || at(0, "fLaC") || at(0, "ID3") || at(4, "ftyp"))
        return true;
    // Eleven set bits open a frame: 0xFF, then a byte whose top three bits are set, such as 0xFB.
    if (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0) return true;  // an MPEG audio or ADTS frame
    why = "is not a sound file";
    return false;
}

}  // namespace

// A negative length becomes 0, and channels and frequency are at least 1, so they can be divided
// by. data_ is sized from samples_ and channels_, which therefore have to be declared before it in
// the class.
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
    // Drops an incomplete last frame: 7 values in stereo become 6, which is 3 frames.
    samples.resize(samples.size() / channels * channels);
    clip->samples_ = static_cast<int>(samples.size() / channels);
    clip->data_ = std::move(samples);
    return clip;
}

AudioClip::~AudioClip() {
    // Remove waits for the budget's lock, so a trim in progress is done with this clip before its
    // members go.
    if (!source_.empty()) DecodedSounds::Get().Remove(this);
}

std::shared_ptr<AudioClip> AudioClip::Deferred(const std::string& path) {
    std::string why;
    if (!LooksLikeSound(path, why)) {
        Log::Error("Cannot load audio clip {0}: {1}", path, why);
        return nullptr;
    }
    // The length, channel count and rate are placeholders until the first decode; known_ at false
    // makes the getters decode before they answer.
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), 0, 1, 1);
    clip->source_ = path;
    clip->known_ = false;
    clip->loaded_ = false;
    return clip;
}

void AudioClip::EnsureDecoded() const {
    size_t bytes = 0;
    {
        std::lock_guard lock(mutex_);
        // Callers test loaded_ without the lock, so two threads can arrive here; the second finds
        // the work done. A failure is remembered and not tried again.
        if (loaded_.load(std::memory_order_acquire) || failed_) return;
        std::shared_ptr<AudioClip> decoded;
        std::string error = "no media codecs are installed";
        if (MediaContext::HasCurrent()) decoded = MediaContext::Current().codecs().DecodeAudioFile(source_, &error);
        if (!decoded) {
            Log::Error("Cannot load audio clip {0}: {1}", source_, error);
            failed_ = true;
            // The format counts as known after a failure, so the getters return the placeholders
            // without another attempt.
            known_.store(true, std::memory_order_release);
            return;
        }
        std::lock_guard other(decoded->mutex_);
        data_ = std::move(decoded->data_);
        samples_ = decoded->samples_;
        channels_ = decoded->channels_;
        frequency_ = decoded->frequency_;
        bytes = data_.size() * sizeof(float);
        // The flags are released after the fields are written, so a thread that sees them set
        // through an acquire load also sees the new values.
        known_.store(true, std::memory_order_release);
        loaded_.store(true, std::memory_order_release);
    }
    // Outside the clip's lock: the budget takes its own lock first and then the clips'.
    DecodedSounds::Get().Add(this, bytes);
}

// The caller holds mutex_. Swapping with an empty vector frees the memory, while clear() would
// keep the capacity. known_ stays set, so length and format are still answered without a decode.
size_t AudioClip::DropSamplesLocked() const {
    size_t bytes = data_.size() * sizeof(float);
    std::vector<float>().swap(data_);
    loaded_.store(false, std::memory_order_release);
    return bytes;
}

void AudioClip::Preload() const {
    if (source_.empty()) return;
    // Marked before the decode, so the trim that follows ranks this clip as recent. For a clip
    // already decoded, the call just refreshes its rank.
    lastUse_ = DecodedSounds::Get().NextUse();
    EnsureDecoded();
}

bool AudioClip::isDecoded() const { return loaded_.load(std::memory_order_acquire); }

int AudioClip::samples() const {
    if (!known_.load(std::memory_order_acquire)) EnsureDecoded();
    return samples_;
}

int AudioClip::channels() const {
    if (!known_.load(std::memory_order_acquire)) EnsureDecoded();
    return channels_;
}

int AudioClip::frequency() const {
    if (!known_.load(std::memory_order_acquire)) EnsureDecoded();
    return frequency_;
}

float AudioClip::length() const {
    int f = frequency();
    return f > 0 ? static_cast<float>(samples()) / f : 0.0f;
}

double AudioClip::lengthAsDouble() const {
    int f = frequency();
    return f > 0 ? static_cast<double>(samples()) / f : 0.0;
}

void AudioClip::SetDecodedBudget(size_t bytes) { DecodedSounds::Get().SetBudget(bytes); }
size_t AudioClip::decodedBudget() { return DecodedSounds::Get().budget(); }
size_t AudioClip::DecodedBytes() { return DecodedSounds::Get().total(); }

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
    if (!loaded_.load(std::memory_order_acquire)) EnsureDecoded();
    std::lock_guard lock(mutex_);
    // Empty data covers a failed decode and a zero-length clip, and keeps the modulo below from
    // dividing by zero.
    if (data_.empty() || offsetSamples < 0) return false;
    // The offset is in frames and wraps: in a stereo clip of 100 frames, offset 130 starts at
    // value 60. count is in single values, and reading past the end goes on from the start.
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
    // The file is decoded first, since a later decode would replace data_ and lose what was
    // written.
    if (!loaded_.load(std::memory_order_acquire)) EnsureDecoded();
    std::lock_guard lock(mutex_);
    // What is written here exists nowhere else: the budget must never drop it.
    if (!source_.empty() && !written_) {
        written_ = true;
        Hold();
    }
    if (data_.empty() || offsetSamples < 0) return false;
    size_t pos = (static_cast<size_t>(offsetSamples) % samples_) * channels_;
    for (size_t i = 0; i < count; ++i) {
        data_[pos] = data[i];
        if (++pos == data_.size()) pos = 0;
    }
    return true;
}

void AudioClip::ReadFrames(long long frame, float* out, size_t count) const {
    if (!loaded_.load(std::memory_order_acquire)) EnsureDecoded();
    std::lock_guard lock(mutex_);
    // Here count is in frames, and nothing wraps.
    size_t values = count * channels_;
    // Samples dropped by the budget between the decode and this lock read as silence.
    if (frame < 0 || frame >= samples_ || data_.size() < static_cast<size_t>(samples_) * channels_) {
        std::fill(out, out + values, 0.0f);
        return;
    }
    // Reading 16 frames from frame 90 of 100 copies 10 and fills the other 6 with silence.
    size_t available = std::min(count, static_cast<size_t>(samples_ - frame));
    std::memcpy(out, data_.data() + frame * channels_, available * channels_ * sizeof(float));
    std::fill(out + available * channels_, out + values, 0.0f);
}

}  // namespace Engine::Media
