#pragma once
// Sound capture through the installed microphone service. An empty device name is the
// default device.

#include <string>
#include <vector>

#include "platform/media/AudioClip.h"

namespace Engine::Media {

class Microphone {
public:
    static constexpr int kMaxLengthSec = 3600;
    static constexpr int kMaxFrequency = 192000;

    static std::vector<std::string> devices();
    // Records into a new clip of lengthSec seconds at frequency Hz (mono); with loop the
    // writing wraps around, else it ends when the clip is full.
    static AudioClipPtr Start(const std::string& deviceName, bool loop, int lengthSec, int frequency);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    static int GetPosition(const std::string& deviceName);
};

}  // namespace Engine::Media
