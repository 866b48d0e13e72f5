#pragma once
// Where mixed sound goes: the desktop's audio device, or nowhere at the pace of the clock in
// headless runs. The sink pulls from the mixer; it is chosen once at start-up.

#include <memory>
#include <string>

namespace Engine::Media {

class AudioMixer;

class IAudioSink {
public:
    virtual ~IAudioSink() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    virtual std::string name() const = 0;
    // Starts pulling from the mixer. False when the output cannot start.
    virtual bool Start(std::shared_ptr<AudioMixer> mixer) = 0;
    virtual void Stop() = 0;
    // Called on the main thread once per frame, after the clock has advanced.
    virtual void Pump() {}
};

}  // namespace Engine::Media
