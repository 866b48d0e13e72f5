/*
 * Derives a tone purely from elapsed clock time, so the same clock steps give the same samples.
 * Start fixes the time origin, Pump then works out how many samples are due since that origin and
 * writes the missing ones, and GetPosition reports how far the writing has come. One recording
 * state serves the whole service, so another Start replaces it, and nothing advances between calls
 * to Pump.
 */
#include "platform/backend/headless/media/SimulatedMicrophone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Log.h"

namespace Engine::Media {

SimulatedMicrophoneService::SimulatedMicrophoneService(const IClock& clock, double toneHz, float amplitude)
    : clock_(clock), toneHz_(toneHz), amplitude_(amplitude) {}

AudioClipPtr SimulatedMicrophoneService::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    if (!Known(device)) {
        Log::Error("Unknown microphone {0}", device);
        return nullptr;
    }
    if (lengthSec <= 0 || frequency <= 0) {
        Log::Error("Microphone.Start needs a positive length and frequency ({0} s, {1} Hz)", lengthSec, frequency);
        return nullptr;
    }
    recording_ = Recording{};
    recording_.clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    recording_.loop = loop;
    recording_.origin = clock_.Now();
    recording_.recording = true;
    return recording_.clip;
}

void SimulatedMicrophoneService::End(const std::string& device) {
    // Only the flag is cleared: the clip and its count stay, so GetPosition still answers after
    // the end.
    if (Known(device)) recording_.recording = false;
}

bool SimulatedMicrophoneService::IsRecording(const std::string& device) {
    return Known(device) && recording_.recording;
}

int SimulatedMicrophoneService::GetPosition(const std::string& device) {
    if (!Known(device) || !recording_.clip) return 0;
    const long long samples = recording_.clip->samples();
    if (!recording_.loop) return static_cast<int>(std::min(recording_.written, samples));
    // The count is not wrapped while recording, so the position is a remainder: 50000 samples
    // written into a 48000-sample loop give 2000.
    return static_cast<int>(recording_.written % samples);
}

void SimulatedMicrophoneService::Pump() {
    if (!recording_.recording || !recording_.clip) return;
    const int rate = recording_.clip->frequency();
    const long long samples = recording_.clip->samples();
    // Taking the total from the origin keeps rounding from adding up over frames: 0.5 s at 44100
    // Hz makes 22050 due.
    long long due = std::llround((clock_.Now() - recording_.origin) * rate);
    if (!recording_.loop) due = std::min(due, samples);
    if (due <= recording_.written) return;
    // After a long jump of the clock a looping clip only keeps its last lap.
    if (due - recording_.written > samples) recording_.written = due - samples;
    const long long count = due - recording_.written;
    buffer_.resize(static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) {
        // The time comes from the absolute sample index, so the wave continues without a jump
        // between two pumps.
        const double t = static_cast<double>(recording_.written + i) / rate;
        buffer_[static_cast<size_t>(i)] = amplitude_ * static_cast<float>(std::sin(2 * std::numbers::pi * toneHz_ * t));
    }
    recording_.clip->SetData(buffer_.data(), buffer_.size(), static_cast<int>(recording_.written % samples));
    recording_.written = due;
    if (!recording_.loop && recording_.written >= samples) recording_.recording = false;
}

}  // namespace Engine::Media
