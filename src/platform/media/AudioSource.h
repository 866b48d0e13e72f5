#pragma once
// Plays a clip through the mixer: play, stop, pause, loop, mute, volume, overlapping
// one-shots and spectrum data. Its time is the position the mixer has really played; a
// clip that ends stops the source with its time at the clip's length.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/AudioClip.h"

namespace Engine::Media {

class AudioMixer;
struct MixerChannel;
class ISpectrumTransform;

enum class FFTWindow { Rectangular, Triangle, Hamming, Hanning, Blackman, BlackmanHarris };

class AudioSource : public Component {
    ENGINE_TYPE("AudioSource")
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the source and rewinds it.
    void SetClip(AudioClipPtr clip);

    // Starts the clip from the beginning (from the time set while stopped, if any); on a
    // paused source it resumes instead.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip on top of whatever plays, without touching the main clip.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const;
    float time() const;
    double timeAsDouble() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    bool loop() const;
    void SetLoop(bool loop);
    bool mute() const;
    void SetMute(bool mute);
    float volume() const;
    void SetVolume(float volume);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Magnitudes of the last samples played (before mute), samples.size() bins covering 0 to
    // half the output rate; the size must be a power of two from 64 to 1024. Only channel 0
    // is kept.
    void GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window);

    // Receives everything this source outputs (before mute) in the mixer's format, on the
    // audio thread. The recorder's audio input uses it. Null removes it.
    void SetOutputTap(std::function<void(const float* interleaved, int frames)> tap);
    int outputSampleRate() const;
    int outputChannels() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Attach() const;

    AudioClipPtr clip_;
    bool playOnAwake_ = true;
    mutable std::shared_ptr<AudioMixer> mixer_;
    mutable std::shared_ptr<MixerChannel> channel_;
    std::unique_ptr<ISpectrumTransform> transform_;
    std::vector<float> window_;
    FFTWindow windowKind_ = FFTWindow::Rectangular;
    std::vector<float> scratch_;
};

// The audio output's format, as the recorder and the microphone code ask for it.
class AudioSettings {
public:
    static int outputSampleRate();
    static int speakerModeChannels();
};

}  // namespace Engine::Media
