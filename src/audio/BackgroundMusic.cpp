/*
 * Keeps one music object alive across scenes and plays its songs back to back. Awake settles which
 * object survives and sees that it has a source. Start then plays the first song before it starts
 * the coroutine, because the loop takes its first wait from the clip already set on that source.
 */
#include "audio/BackgroundMusic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

void BackgroundMusic::Awake() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
    } else {
        instance = this;
        Engine::DontDestroyOnLoad(gameObject());
    }
    if (!AudioCompunent) AudioCompunent = gameObject()->AddComponent<Engine::Media::AudioSource>();
}

// The first song starts once the scene has wired the song list.
void BackgroundMusic::Start() {
    if (IsMarkedForDestroy() || gameObject()->IsMarkedForDestroy()) return;
    PlayGameMusic();
    StartCoroutine(SongLoop());
}

int BackgroundMusic::generateRandomNumber(int min, int max) {
    // With one value to draw, the loop below would never find another: from 0 up to but not
    // including 1, each draw is 0.
    if (max - min < 2) {
        lastRandomNumber = min;
        return min;
    }
    int pick = Engine::Random::Range(min, max);
    while (pick == lastRandomNumber) pick = Engine::Random::Range(min, max);
    lastRandomNumber = pick;
    return pick;
}

void BackgroundMusic::PlayGameMusic() {
    if (Song.empty() || !AudioCompunent) return;
    int index = generateRandomNumber(0, static_cast<int>(Song.size()));
    AudioCompunent->SetClip(Song[static_cast<size_t>(index)]);
    AudioCompunent->Play();
}

Engine::IEnumerator BackgroundMusic::SongLoop() {
    while (!Song.empty()) {
        Engine::Media::AudioClipPtr clip = AudioCompunent ? AudioCompunent->clip() : nullptr;
        // A missing clip would make a zero-length wait spin every frame.
        co_await Engine::WaitForSeconds(clip && clip->length() > 0 ? clip->length() : 1.0f);
        PlayGameMusic();
    }
}
