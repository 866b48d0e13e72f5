/*
 * Forwards capture calls to the microphone service of the current media context and keeps no state
 * of its own. Without a context the calls do nothing and answer with an empty list, a null clip,
 * false or 0, so callers need no check of their own. Only Start looks at its arguments, and it
 * does so before the service sees them.
 */
#include "platform/media/Microphone.h"

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

std::vector<std::string> Microphone::devices() {
    if (!MediaContext::HasCurrent()) return {};
    return MediaContext::Current().microphones().devices();
}

// Both limits are inclusive: 3600 s at 192000 Hz makes 691,200,000 samples, well under the
// 2,147,483,647 of a 32-bit int.
AudioClipPtr Microphone::Start(const std::string& deviceName, bool loop, int lengthSec, int frequency) {
    if (!MediaContext::HasCurrent()) return nullptr;
    // An hour at 192 kHz still counts its samples in an int.
    if (lengthSec <= 0 || frequency <= 0 || lengthSec > kMaxLengthSec || frequency > kMaxFrequency) {
        Log::Error("Microphone.Start needs a length of 1 to {0} s and a frequency of 1 to {1} Hz ({2} s, {3} Hz)",
                   kMaxLengthSec, kMaxFrequency, lengthSec, frequency);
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

}  // namespace Engine::Media
