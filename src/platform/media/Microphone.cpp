#include "platform/media/Microphone.h"

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine {

std::vector<std::string> Microphone::devices() {
    if (!MediaContext::HasCurrent()) return {};
    return MediaContext::Current().microphones().devices();
}

AudioClipPtr Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    if (!MediaContext::HasCurrent()) return nullptr;
    if (lengthSec <= 0 || frequency <= 0) {
        Log::Error("Microphone.Start needs a positive length and frequency ({0} s, {1} Hz)", lengthSec, frequency);
        return nullptr;
    }
    return MediaContext::Current().microphones().Start(deviceName, loop, lengthSec, frequency);
}

void Microphone::End(const std::string& deviceName) {
    if (MediaContext::HasCurrent()) MediaContext::Current().microphones().End(deviceName);
}

bool Microphone::IsRecording(const std::string& deviceName) {
    return MediaContext::HasCurrent() && MediaContext::Current().microphones().IsRecording(deviceName);
}

int Microphone::GetPosition(const std::string& deviceName) {
    return MediaContext::HasCurrent() ? MediaContext::Current().microphones().GetPosition(deviceName) : 0;
}

}  // namespace Engine
