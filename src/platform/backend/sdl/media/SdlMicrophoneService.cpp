/*
 * Records from an SDL capture device into an audio clip that the caller can read while it fills.
 * Start checks its arguments, creates the clip and opens the device; SDL then calls Callback on
 * its own thread to append samples. The two threads share the Recording, whose atomic counter and
 * flag tell the caller how far it has got and whether it still runs.
 */
#include "platform/backend/sdl/media/SdlMicrophoneService.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace Engine::Media {

SdlMicrophoneService::SdlMicrophoneService() { subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlMicrophoneService::~SdlMicrophoneService() {
    End("");
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophoneService::devices() {
    std::vector<std::string> names;
    if (!subsystem_) return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
    return names;
}

// An empty name stands for whichever device was recorded last.
bool SdlMicrophoneService::Matches(const std::string& device) const {
    return recording_ && (device.empty() || device == recording_->device);
}

AudioClipPtr SdlMicrophoneService::Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    // The old device must be closed before its Recording is replaced below, since the callback
    // holds a bare pointer to it.
    End("");
    if (!subsystem_) return nullptr;
    // The write position wraps modulo the clip's length, so an empty clip cannot record.
    if (lengthSec <= 0 || frequency <= 0) {
        Log::Error("Microphone.Start needs a positive length and frequency ({0} s, {1} Hz)", lengthSec, frequency);
        return nullptr;
    }
    auto names = devices();
    if (names.empty()) {
        Log::Error("There is no microphone");
        return nullptr;
    }
    if (!device.empty() && std::find(names.begin(), names.end(), device) == names.end()) {
        Log::Error("Unknown microphone {0}", device);
        return nullptr;
    }
    auto recording = std::make_unique<Recording>();
    recording->clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    recording->device = device.empty() ? names.front() : device;
    recording->loop = loop;
    recording->recording = true;
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlMicrophoneService::Callback;
    want.userdata = recording.get();
    SDL_AudioSpec have{};
    deviceId_ = SDL_OpenAudioDevice(device.empty() ? nullptr : device.c_str(), 1, &want, &have, 0);
    if (!deviceId_) {
        Log::Error("Cannot open microphone {0}: {1}", recording->device, SDL_GetError());
        return nullptr;
    }
    // Moving the unique_ptr leaves the Recording at the same address, so the pointer given to SDL
    // stays valid. The device is still paused, so no callback has used it yet.
    recording_ = std::move(recording);
    SDL_PauseAudioDevice(deviceId_, 0);
    return recording_->clip;
}

void SdlMicrophoneService::Callback(void* self, unsigned char* stream, int bytes) {
    auto* recording = static_cast<Recording*>(self);
    if (!recording->recording) return;
    const auto* samples = reinterpret_cast<const float*>(stream);
    long long count = bytes / static_cast<int>(sizeof(float));
    const long long length = recording->clip->samples();
    const long long written = recording->written;
    // A single take stops at the clip's end: with 48000 samples and 47616 written, a block of 1024
    // is cut to 384.
    if (!recording->loop) count = std::min(count, length - written);
    if (count <= 0) {
        recording->recording = false;
        return;
    }
    recording->clip->SetData(samples, static_cast<size_t>(count), static_cast<int>(written % length));
    // Raised after the samples are stored, so a position read by the caller does not run ahead of
    // the data.
    recording->written = written + count;
    if (!recording->loop && written + count >= length) recording->recording = false;
}

void SdlMicrophoneService::End(const std::string& device) {
    if (!recording_ || (!device.empty() && device != recording_->device)) return;
    if (deviceId_) SDL_CloseAudioDevice(deviceId_);
    deviceId_ = 0;
    // The Recording itself is kept, so GetPosition still answers for a recording that has ended.
    recording_->recording = false;
}

bool SdlMicrophoneService::IsRecording(const std::string& device) { return Matches(device) && recording_->recording; }

int SdlMicrophoneService::GetPosition(const std::string& device) {
    if (!Matches(device)) return 0;
    const long long length = recording_->clip->samples();
    const long long written = recording_->written;
    // For a clip of 16000 samples with 40000 written, looping gives position 8000. A finished
    // single take gives the full length, one past the last sample.
    return static_cast<int>(recording_->loop ? written % length : std::min(written, length));
}

}  // namespace Engine::Media
