#pragma once
// The audio output of headless runs: nothing is heard, but every frame the mixer is made to
// produce exactly as many samples as the clock has moved on, so sources keep exact time on
// the manual clock.

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/media/IAudioSink.h"

namespace Engine::Media {

class NullAudioSink : public IAudioSink {
public:
    explicit NullAudioSink(const IClock& clock, int sampleRate = 48000, int channels = 2);

    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    std::string name() const override { return "null"; }
    bool Start(std::shared_ptr<AudioMixer> mixer) override;
    void Stop() override;
    void Pump() override;

    long long renderedFrames() const { return rendered_; }

private:
    const IClock& clock_;
    int sampleRate_;
    int channels_;
    std::shared_ptr<AudioMixer> mixer_;
    double origin_ = 0;
    long long rendered_ = 0;
    std::vector<float> buffer_;
};

}  // namespace Engine::Media
