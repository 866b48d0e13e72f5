#pragma once
// Plays a list of songs one after another in random order, never the same song twice in a row.
// One song is played again and again; an empty list stays silent.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/media/AudioSource.h"

class BackgroundMusic : public Engine::Component {
    ENGINE_TYPE("BackgroundMusic")
public:
    static inline Engine::Ref<BackgroundMusic> instance;

    Engine::Ref<Engine::Media::AudioSource> AudioCompunent;
    std::vector<Engine::Media::AudioClipPtr> Song;

    void PlayGameMusic();
    // A draw from [min, max) that differs from the last one. With fewer than two values to
    // choose from it returns min instead of drawing forever.
    static int generateRandomNumber(int min, int max);

    // Forgets the last pick, as a fresh start of the app does.
    static void ResetLastPick() { lastRandomNumber = 0; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::IEnumerator SongLoop();
    static inline int lastRandomNumber = 0;
};
