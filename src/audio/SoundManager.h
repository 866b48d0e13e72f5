#pragma once
// The call and chat player: one source, one sound at a time (ring, end of call, message), chosen
// by ButtonType. A new sound replaces the one playing.

#include "audio/ButtonType.h"
#include "core/framework/MonoSingleton.h"
#include "platform/media/AudioSource.h"

class SoundManager : public MonoSingleton<SoundManager> {
    ENGINE_TYPE("SoundManager")
public:
    // The settings panel's sound-effects switch: off, no call or chat sound plays.
    bool soundOn = true;
    // Wired by the scene; a manager created on demand makes its own source.
    Engine::Ref<Engine::Media::AudioSource> audio;
    Engine::Media::AudioClipPtr click, endCall, message, ring, sendMessage, longEndCall, breakingSound;

    void Initiate() override;
    void PlaySound(ButtonType type);
    void StopSound();
};
