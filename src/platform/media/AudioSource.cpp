/*
 * Controls one mixer channel from the main thread: a main voice for the assigned clip plus
 * overlapping one-shots. The channel is created on first need by Attach, and the methods then
 * change or read it under the mixer's lock, which Render holds too. Clips are decoded before that
 * lock is taken, so the sound thread does not wait for a decoder. The spectrum is computed from
 * the channel's recent output, copied under the lock and transformed outside it.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Log.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (mixer_ && channel_) mixer_->RemoveChannel(channel_);
}

// mixer_ and channel_ are set together, so a non-null channel_ is enough for the getters to use
// both. Without a current MediaContext it fails and is tried again at the next call; until then
// getters return the defaults of a fresh channel.
bool AudioSource::Attach() const {
    if (channel_) return true;
    if (!MediaContext::HasCurrent()) return false;
    mixer_ = MediaContext::Current().sharedMixer();
    channel_ = mixer_->AddChannel();
    return true;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    // Replacing the voice stops and rewinds the main clip but carries its loop flag over.
    // One-shots play on.
    channel_->main = MixerVoice{clip_, 0, channel_->main.loop, false, false, 1.0f};
}

void AudioSource::Play() {
    if (!Attach()) {
        Log::Warning("AudioSource {0}: no audio output is installed", name());
        return;
    }
    // Decoded here, on the main thread, rather than by the mixer under its lock.
    if (clip_) clip_->Preload();
    std::lock_guard lock(mixer_->mutex());
    MixerVoice& voice = channel_->main;
    // The voice can lag behind clip_ when SetClip ran before a MediaContext existed.
    if (voice.clip != clip_) voice = MixerVoice{clip_, 0, voice.loop, false, false, 1.0f};
    if (!voice.clip) return;
    if (voice.playing && voice.paused) {
        voice.paused = false;
    } else {
        // A voice that is playing restarts, as does one that ran to its end. A stopped voice keeps
        // its position, so SetTime(2) followed by Play starts a 5 second clip at 2 seconds.
        bool atEnd = mixer_->VoiceSample(voice) >= voice.clip->samples();
        if (voice.playing || atEnd) voice.position = 0;
        voice.playing = true;
        voice.paused = false;
    }
    for (auto& shot : channel_->oneShots) shot.paused = false;
}

void AudioSource::Stop() {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    channel_->main.playing = false;
    channel_->main.paused = false;
    channel_->main.position = 0;
    // Destroying the voices also releases their hold on the clips.
    channel_->oneShots.clear();
}

void AudioSource::Pause() {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    // Only a playing voice is marked, since isPaused needs both flags; UnPause clears the mark and
    // so cannot start a stopped clip.
    if (channel_->main.playing) channel_->main.paused = true;
    for (auto& shot : channel_->oneShots) shot.paused = true;
}

void AudioSource::UnPause() {
    if (!Attach()) return;
    if (clip_) clip_->Preload();
    std::lock_guard lock(mixer_->mutex());
    channel_->main.paused = false;
    for (auto& shot : channel_->oneShots) shot.paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !Attach()) return;
    clip->Preload();
    std::lock_guard lock(mixer_->mutex());
    // Each call adds a separate voice that is already playing, so the same clip can overlap
    // itself. Its scale multiplies the channel's volume at mixing time, and Render removes it once
    // it has ended.
    channel_->oneShots.push_back(MixerVoice{std::move(clip), 0, false, true, false, volumeScale});
}

bool AudioSource::isPlaying() const {
    if (!channel_) return false;
    std::lock_guard lock(mixer_->mutex());
    // The mixer clears playing when a Render finds the clip's end, so this turns false without any
    // call on the source.
    if (channel_->main.playing && !channel_->main.paused) return true;
    return std::any_of(channel_->oneShots.begin(), channel_->oneShots.end(),
                       [](const MixerVoice& v) { return v.playing && !v.paused; });
}

bool AudioSource::isPaused() const {
    if (!channel_) return false;
    std::lock_guard lock(mixer_->mutex());
    return channel_->main.playing && channel_->main.paused;
}

float AudioSource::time() const { return static_cast<float>(timeAsDouble()); }

double AudioSource::timeAsDouble() const {
    if (!channel_) return 0.0;
    std::lock_guard lock(mixer_->mutex());
    return mixer_->VoiceTime(channel_->main);
}

void AudioSource::SetTime(float seconds) {
    if (!Attach()) return;
    // SetVoiceTime asks for the clip's length and rate, which would otherwise decode a deferred
    // clip under the mixer's lock.
    if (clip_) clip_->Preload();
    std::lock_guard lock(mixer_->mutex());
    if (channel_->main.clip != clip_) channel_->main = MixerVoice{clip_, 0, channel_->main.loop, false, false, 1.0f};
    // Moves the position only: a stopped voice stays stopped and a playing one continues from the
    // new place.
    mixer_->SetVoiceTime(channel_->main, seconds);
}

int AudioSource::timeSamples() const {
    if (!channel_) return 0;
    std::lock_guard lock(mixer_->mutex());
    return static_cast<int>(mixer_->VoiceSample(channel_->main));
}

void AudioSource::SetTimeSamples(int samples) {
    if (!Attach()) return;
    if (clip_) clip_->Preload();
    std::lock_guard lock(mixer_->mutex());
    if (channel_->main.clip != clip_) channel_->main = MixerVoice{clip_, 0, channel_->main.loop, false, false, 1.0f};
    mixer_->SetVoiceSample(channel_->main, samples);
}

bool AudioSource::loop() const {
    if (!channel_) return false;
    std::lock_guard lock(mixer_->mutex());
    return channel_->main.loop;
}

void AudioSource::SetLoop(bool loop) {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    channel_->main.loop = loop;
}

bool AudioSource::mute() const {
    if (!channel_) return false;
    std::lock_guard lock(mixer_->mutex());
    return channel_->mute;
}

void AudioSource::SetMute(bool mute) {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    channel_->mute = mute;
}

float AudioSource::volume() const {
    if (!channel_) return 1.0f;
    std::lock_guard lock(mixer_->mutex());
    return channel_->volume;
}

void AudioSource::SetVolume(float volume) {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    channel_->volume = std::clamp(volume, 0.0f, 1.0f);
}

// Render calls the tap under this same lock, so once this returns the previous tap is neither
// running nor called again. For that reason it must not be called from inside a tap.
void AudioSource::SetOutputTap(std::function<void(const float*, int)> tap) {
    if (!Attach()) return;
    std::lock_guard lock(mixer_->mutex());
    channel_->tap = std::move(tap);
}

// Asking attaches the source. The 0 given without a MediaContext cannot match a recording's
// positive rate, so AudioInput then refuses the recording.
int AudioSource::outputSampleRate() const { return Attach() ? mixer_->sampleRate() : 0; }
int AudioSource::outputChannels() const { return Attach() ? mixer_->channels() : 0; }

void AudioSource::GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) {
    const int bins = static_cast<int>(samples.size());
    // Zeroed first, so that each early return below leaves silence in the caller's buffer.
    std::fill(samples.begin(), samples.end(), 0.0f);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296. The upper limit follows from the history, as 1024 bins need all 2048 values.
    if (bins < 64 || bins > 1024 || (bins & (bins - 1)) != 0) {
        Log::Error("GetSpectrumData needs a power of two from 64 to 1024 values, not {0}", bins);
        return;
    }
    if (channel != 0) Log::Warning("GetSpectrumData reads channel 0 only (asked for {0})", channel);
    if (!Attach()) return;
    const int size = bins * 2;
    if (!transform_ || transform_->size() != size) {
        transform_ = MediaContext::Current().codecs().CreateSpectrumTransform(size);
        window_.clear();
        if (!transform_) return;
    }
    // The window is kept between calls and rebuilt only when its size or kind changes.
    if (static_cast<int>(window_.size()) != size || windowKind_ != window) {
        window_.resize(size);
        windowKind_ = window;
        // Dividing by size - 1 makes x run from 0 to 1 inclusive, so the window is symmetric:
        // Hanning is 0 at both ends, Hamming 0.08.
        const double n = size - 1;
        for (int i = 0; i < size; ++i) {
            const double x = i / n;
            const double pi2 = 2 * std::numbers::pi * x;
            double w = 1.0;
            switch (window) {
                case FFTWindow::Rectangular:
                    w = 1.0;
                    break;
                case FFTWindow::Triangle:
                    w = 1.0 - std::abs(2.0 * x - 1.0);
                    break;
                case FFTWindow::Hamming:
                    w = 0.54 - 0.46 * std::cos(pi2);
                    break;
                case FFTWindow::Hanning:
                    w = 0.5 - 0.5 * std::cos(pi2);
                    break;
                case FFTWindow::Blackman:
                    w = 0.42 - 0.5 * std::cos(pi2) + 0.08 * std::cos(2 * pi2);
                    break;
                case FFTWindow::BlackmanHarris:
                    w = 0.35875 - 0.48829 * std::cos(pi2) + 0.14128 * std::cos(2 * pi2) - 0.01168 * std::cos(3 * pi2);
                    break;
            }
            window_[i] = static_cast<float>(w);
        }
    }
    scratch_.resize(size);
    {
        std::lock_guard lock(mixer_->mutex());
        const auto& history = channel_->history;
        // Start of the newest size values in the ring. With historyPos 100 and size 512 it is (100
        // + 2048 - 512) % 2048 = 1636, so 412 values come from the tail and 100 from the front.
        // Adding history.size() first keeps the unsigned subtraction from wrapping.
        size_t start = (channel_->historyPos + history.size() - size) % history.size();
        for (int i = 0; i < size; ++i) scratch_[i] = history[(start + i) % history.size()];
    }
    double windowSum = 0;
    for (int i = 0; i < size; ++i) {
        scratch_[i] *= window_[i];
        windowSum += window_[i];
    }
    transform_->Magnitudes(scratch_.data(), samples.data());
    // Scaled so that a full-scale sine centred on a bin reads 0.5 there, whatever the window.
    const float scale = windowSum > 0 ? static_cast<float>(1.0 / windowSum) : 0.0f;
    // A rectangular window of 512 values sums to 512, so a magnitude of 256 becomes 0.5.
    for (auto& v : samples) v *= scale;
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

// Stop also drops the one-shots and rewinds, so enabling again with playOnAwake_ starts the clip
// from its beginning.
void AudioSource::OnDisable() { Stop(); }

// Reads the mixer directly and needs no source or channel; 0 means that there is no MediaContext.
int AudioSettings::outputSampleRate() {
    return MediaContext::HasCurrent() ? MediaContext::Current().mixer().sampleRate() : 0;
}

int AudioSettings::speakerModeChannels() {
    return MediaContext::HasCurrent() ? MediaContext::Current().mixer().channels() : 0;
}

}  // namespace Engine::Media
