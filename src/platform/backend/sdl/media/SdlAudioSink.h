#pragma once
// The desktop's audio output: an SDL2 audio device whose callback pulls the mix, so each
// source's time is what the device has been given to play.

#include <memory>
#include <string>

#include "platform/media/IAudioSink.h"

namespace Engine::Media {

class SdlAudioSink : public IAudioSink {
public:
    explicit SdlAudioSink(int sampleRate = 48000, int channels = 2, int bufferFrames = 1024);
    ~SdlAudioSink() override;

    // Opens the device (paused). False when there is no audio device.
    bool Open(std::string* error);

    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    std::string name() const override { return "SDL audio"; }
    bool Start(std::shared_ptr<AudioMixer> mixer) override;
    void Stop() override;

private:
    static void Callback(void* self, unsigned char* stream, int bytes);

    int sampleRate_;
    int channels_;
    int bufferFrames_;
    unsigned int device_ = 0;
    bool subsystem_ = false;
    std::shared_ptr<AudioMixer> mixer_;
};

}  // namespace Engine::Media
