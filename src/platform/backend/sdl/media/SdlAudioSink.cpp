/*
 * Plays a mixer's output through an SDL audio device. Start opens the device if needed, hands over
 * the mixer and unpauses; from then on SDL calls Callback on its own thread whenever it wants
 * samples. The mixer pointer is shared with that thread, which decides the order of steps in Start
 * and Stop.
 */
#include "platform/backend/sdl/media/SdlAudioSink.h"

#include <SDL.h>

#include <cstring>

#include "platform/media/AudioMixer.h"

namespace Engine::Media {

SdlAudioSink::SdlAudioSink(int sampleRate, int channels, int bufferFrames)
    : sampleRate_(sampleRate), channels_(channels), bufferFrames_(bufferFrames) {}

SdlAudioSink::~SdlAudioSink() { Stop(); }

bool SdlAudioSink::Open(std::string* error) {
    if (device_) return true;
    // Remembered so that Stop gives back the subsystem exactly once, even when opening the device
    // fails afterwards.
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels_);
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = &SdlAudioSink::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

bool SdlAudioSink::Start(std::shared_ptr<AudioMixer> mixer) {
    if (!device_ && !Open(nullptr)) return false;
    // The lock keeps Callback from running while the pointer it reads is replaced.
    SDL_LockAudioDevice(device_);
    mixer_ = std::move(mixer);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioSink::Stop() {
    if (device_) {
        // Closing first ends the callbacks, so the mixer can then be released without a lock.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void SdlAudioSink::Callback(void* self, unsigned char* stream, int bytes) {
    auto* sink = static_cast<SdlAudioSink*>(self);
    if (!sink->mixer_) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    // A frame is one float per channel: 8192 bytes in stereo are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * sink->channels_);
    sink->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine::Media
