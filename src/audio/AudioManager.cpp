/*
 * Plays music on one fixed source and sound effects on sources taken from a pool. Initiate
 * provides the music source, while OnInit builds the pool and indexes the clip table; until OnInit
 * has run, the play calls do nothing. The latest effect source is kept in soundSource, which the
 * one-shot calls reuse and which stopping, pausing and resuming sound act on.
 */
#include "audio/AudioManager.h"

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"

void AudioManager::Initiate() {
    Engine::DontDestroyOnLoad(gameObject());
    // A manager that the scene did not wire still gets a music source of its own.
    if (!musicSource) musicSource = gameObject()->AddComponent<Engine::Media::AudioSource>();
}

// Runs its work once, as a second pass would replace the pool. audioPrefab and audioAsset must be
// set beforehand, because a table assigned later is not indexed here.
void AudioManager::OnInit() {
    if (isInit) return;
    isInit = true;
    audioSourcePool = std::make_unique<AudioSourcePool>(audioPrefab);
    if (audioAsset) audioAsset->InitDic();
}

Engine::Media::AudioSource* AudioManager::GetSource() { return audioSourcePool ? audioSourcePool->Get() : nullptr; }

Engine::Media::AudioClipPtr AudioManager::GetClip(SoundType audioType) const {
    return audioAsset ? audioAsset->GetClip(audioType) : nullptr;
}

void AudioManager::PlayMusic(SoundType audioType, float volume, bool isLoop) {
    // No table at all: the app runs without its content, which was said once at start.
    if (!isInit || !musicSource || !audioAsset) return;
    Engine::Media::AudioClipPtr clip = GetClip(audioType);
    // A type missing from the table silences the current track instead of letting the previous
    // music run on.
    if (!clip) {
        musicSource->Stop();
        Engine::Log::Error("Miss AudioType :{0}", ToString(audioType));
        return;
    }
    musicSource->SetVolume(volume);
    musicSource->SetLoop(isLoop);
    musicSource->SetClip(clip);
    musicSource->SetMute(false);
    musicSource->Play();
}

// Mutes the source rather than pausing or stopping it, so UnPauseMusic only has to lift the mute
// and does not start playback.
void AudioManager::PauseMusic() {
    if (musicSource) musicSource->SetMute(true);
}

void AudioManager::UnPauseMusic() {
    if (musicSource) musicSource->SetMute(false);
}

void AudioManager::SetMusic(bool isOn) {
    isMusicOn = isOn;
    if (isOn) {
        UnPauseMusic();
    } else {
        PauseMusic();
    }
}

// A type without a clip gives null, which the overload below ignores, so unlike PlayMusic this
// logs no error.
void AudioManager::PlaySound(SoundType type) {
    if (!isInit) return;
    PlaySound(GetClip(type));
}

void AudioManager::PlaySound(const Engine::Media::AudioClipPtr& clip) {
    // The settings panel's sound-effects switch silences every effect.
    if (!isInit || !clip || !isSoundOn) return;
    Engine::Guard("AudioManager.PlaySound", [&] {
        Engine::Media::AudioSource* source = GetSource();
        if (!source) return;
        // Only the newest source is remembered. When two effects overlap, StopSound and PauseSound
        // reach the second and the first plays on.
        soundSource = source;
        source->gameObject()->SetParent(gameObject());
        source->SetClip(clip);
        source->SetLoop(false);
        source->Play();
    });
}

void AudioManager::PlayOnceShot(SoundType type) {
    if (!isInit || !isSoundOn) return;
    Engine::Guard("AudioManager.PlayOnceShot", [&] {
        // Uses the source of the last PlaySound if there is one; otherwise adds one to this object
        // and keeps it for later calls.
        if (!soundSource) soundSource = gameObject()->AddComponent<Engine::Media::AudioSource>();
        if (Engine::Media::AudioClipPtr clip = GetClip(type)) soundSource->PlayOneShot(clip);
    });
}

void AudioManager::PlayOnceShot(const Engine::Media::AudioClipPtr& clip) {
    if (!isInit || !clip || !isSoundOn) return;
    Engine::Guard("AudioManager.PlayOnceShot", [&] {
        if (!soundSource) soundSource = gameObject()->AddComponent<Engine::Media::AudioSource>();
        soundSource->PlayOneShot(clip);
    });
}

void AudioManager::StopSound() {
    if (soundSource) soundSource->Stop();
}

void AudioManager::PauseSound() {
    if (soundSource) soundSource->Pause();
}

void AudioManager::UnPauseSound() {
    if (soundSource) soundSource->UnPause();
}

// Switching off blocks new effects through isSoundOn and pauses the source in soundSource;
// switching on lets that source resume. Effects requested in between are dropped, not queued.
void AudioManager::SetSound(bool isOn) {
    isSoundOn = isOn;
    if (isOn) {
        UnPauseSound();
    } else {
        PauseSound();
    }
}
