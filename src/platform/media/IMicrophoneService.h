#pragma once
// Sound capture into a clip: the device list, start (looping or not) into a clip of a given
// length and rate, the write position, end and is-recording. An empty device name means the
// default (first) device.

#include <string>
#include <vector>

#include "platform/media/AudioClip.h"

namespace Engine::Media {

class IMicrophoneService {
public:
    virtual ~IMicrophoneService() = default;
    virtual std::vector<std::string> devices() = 0;
    // Null (and logged) when the device is unknown or cannot open.
    virtual AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency) = 0;
    virtual void End(const std::string& device) = 0;
    virtual bool IsRecording(const std::string& device) = 0;
    // The sample frame the next captured sample goes to (0 before the first one arrives).
    virtual int GetPosition(const std::string& device) = 0;
    // Called on the main thread once per frame.
    virtual void Pump() {}
};

// A machine without microphones.
class NoMicrophoneService : public IMicrophoneService {
public:
    std::vector<std::string> devices() override { return {}; }
    AudioClipPtr Start(const std::string&, bool, int, int) override { return nullptr; }
    void End(const std::string&) override {}
    bool IsRecording(const std::string&) override { return false; }
    int GetPosition(const std::string&) override { return 0; }
};

}  // namespace Engine::Media
