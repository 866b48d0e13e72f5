/*
 * Plays one clip at a time for the call and chat screens on a single source that survives scene
 * changes.
 */
#include "audio/SoundManager.h"

void SoundManager::Initiate() {
    Engine::DontDestroyOnLoad(gameObject());
    if (!audio) audio = gameObject()->AddComponent<Engine::Media::AudioSource>();
}

void SoundManager::PlaySound(ButtonType type) {
    if (!audio || !soundOn) return;
    // The source is shared, so the loop set for a ring would otherwise carry over and repeat the
    // next message.
    audio->SetLoop(false);
    Engine::Media::AudioClipPtr clip;
    switch (type) {
        case ButtonType::endCall:
            clip = endCall;
            break;
        case ButtonType::message:
            clip = message;
            break;
        case ButtonType::ring:
            clip = ring;
            audio->SetLoop(true);
            break;
        case ButtonType::sendMessage:
            clip = sendMessage;
            break;
        case ButtonType::longEndCall:
            clip = longEndCall;
            break;
        // Normal, Tab, Other and Click have no case of their own and share the click clip.
        default:
            clip = click;
            break;
    }
    audio->SetClip(clip);
    audio->Play();
}

void SoundManager::StopSound() {
    if (audio) audio->Stop();
}
