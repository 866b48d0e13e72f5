#pragma once
// The main player: the home-screen music on its own source, and effects by SoundType on
// sources recycled through a pool, so several effects can sound at once. Calls before it has
// started are ignored.

#include <memory>

#include "audio/AudioAsset.h"
#include "audio/AudioSourcePool.h"
#include "core/framework/MonoSingleton.h"
#include "platform/media/AudioSource.h"

class AudioManager : public MonoSingleton<AudioManager> {
    ENGINE_TYPE("AudioManager")
public:
    // Wired by the scene: the template of pooled sources, the clip table, the music source.
    const Engine::Prefab* audioPrefab = nullptr;
    Engine::Ref<AudioAsset> audioAsset;
    Engine::Ref<Engine::Media::AudioSource> musicSource;

    bool isMusicOn = true;
    bool isSoundOn = true;

    void Initiate() override;
    void OnInit();

    Engine::Media::AudioSource* GetSource();
    Engine::Media::AudioClipPtr GetClip(SoundType audioType) const;

    void PlayMusic(SoundType audioType, float volume, bool isLoop);
    // Mutes the music; it keeps playing silently, so unpausing goes on where it is.
    void PauseMusic();
    void UnPauseMusic();
    void SetMusic(bool isOn);

    void PlaySound(SoundType type);
    void PlaySound(const Engine::Media::AudioClipPtr& clip);
    void PlayOnceShot(SoundType type);
    void PlayOnceShot(const Engine::Media::AudioClipPtr& clip);
    void StopSound();
    void PauseSound();
    void UnPauseSound();
    void SetSound(bool isOn);

    bool isInitialized() const { return isInit; }
    Engine::Media::AudioSource* lastEffectSource() const { return soundSource.Get(); }

protected:
    void Start() override { OnInit(); }

private:
    std::unique_ptr<AudioSourcePool> audioSourcePool;
    Engine::Ref<Engine::Media::AudioSource> soundSource;
    bool isInit = false;
};
