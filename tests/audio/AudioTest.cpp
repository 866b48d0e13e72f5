/*
 * Drives the sound players on a hand-moved clock with headless media, so playback advances only
 * when a test runs a frame. The AudioTest fixture builds the runtime, the test tones and a
 * counting source prefab, and the tests read clips, positions and flags back from the audio
 * sources. A manager has to go through one frame before it plays effects, which is why most tests
 * run a frame right after creating it. The vibration test stands apart and needs no runtime.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "audio/SoundManager.h"
#include "audio/vibrate.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/testing/system/FakeVibrator.h"

namespace {

// The samples hold a constant level, since the tests look only at a clip's identity, length and
// playback. Length times rate gives the sample count of the single channel: 0.2 seconds at 48000
// is 9600 samples.
Engine::Media::AudioClipPtr Tone(const char* name, float seconds) {
    const int rate = 48000;
    return Engine::Media::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f),
                                                 1, rate);
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        Engine::Log::SetStderrEnabled(false);
        // Media needs a live runtime. It is also declared after the runtime, so it is destroyed
        // first.
        media = Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs());
    }
    ~AudioTest() override { Engine::Log::SetStderrEnabled(true); }

    // The clock moves before the tick, so the frame already sees the new time.
    void Frame(double dt = 0.05) {
        clock.Advance(dt);
        runtime.Tick();
    }
    void Seconds(double seconds) {
        // The small margin absorbs rounding in the repeated additions of 0.05, which could
        // otherwise add a frame. Half a second is ten frames.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05);
    }

    // The main player as the scene wires it: a source template and a clip table.
    AudioManager* CreateAudioManager() {
        Engine::GameObject* go = Engine::GameObject::Create("AudioManager");
        auto* manager = go->AddComponent<AudioManager>();
        manager->audioPrefab = &sourcePrefab;
        auto* asset = new AudioAsset();
        assets.emplace_back(asset);
        // Click is listed twice on purpose, so a test can tell which entry the lookup picks.
        asset->audioDataSet = {
            {SoundType::Click, click}, {SoundType::BG_MUSIC, music}, {SoundType::Click, Tone("late", 1)}};
        // The manager gets a plain pointer while the assets list keeps ownership, so the table
        // lasts until the fixture is torn down.
        manager->audioAsset = asset;
        return manager;
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::unique_ptr<Engine::Media::MediaContext> media;
    Engine::ScopedLogCapture log;
    int sourcesBuilt = 0;
    // Every source made from the prefab raises the counter, which lets tests tell a new source
    // from a reused one. The lambda captures the fixture, and managers hold the prefab's address,
    // so neither may move.
    Engine::Prefab sourcePrefab{"AudioSource", [this](Engine::GameObject* parent) {
                                    ++sourcesBuilt;
                                    Engine::GameObject* go = Engine::GameObject::Create("Sound", parent);
                                    go->AddComponent<Engine::Media::AudioSource>();
                                    return go;
                                }};
    Engine::Media::AudioClipPtr click = Tone("click", 0.2f);
    Engine::Media::AudioClipPtr music = Tone("music", 10.0f);
    std::vector<std::unique_ptr<AudioAsset>> assets;
};

TEST_F(AudioTest, EffectSourcesAreRecycledOnlyAfterTheyStopAndALaterFrameScans) {
    AudioManager* manager = CreateAudioManager();
    manager->PlaySound(SoundType::Click);
    EXPECT_EQ(sourcesBuilt, 0) << "calls before the manager started are ignored";
    Frame();

    manager->PlaySound(SoundType::Click);
    Engine::Media::AudioSource* first = manager->lastEffectSource();
    manager->PlaySound(SoundType::Click);
    Engine::Media::AudioSource* second = manager->lastEffectSource();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "two effects in one frame sound on two sources";
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(first->gameObject()->parent(), manager->gameObject());
    EXPECT_EQ(first->clip(), click) << "the earlier table entry for a type wins";

    // One frame is 0.05 seconds into a 0.2 second clip, so both sources are still busy and the
    // next request has to build a third.
    Frame();
    manager->PlaySound(SoundType::Click);
    EXPECT_EQ(sourcesBuilt, 3) << "both are still playing";

    // Ten frames outlast the clips and give the manager frames in which to collect the stopped
    // sources. Three are then free for the three requests below.
    Seconds(0.5);
    EXPECT_FALSE(first->isPlaying());
    manager->PlaySound(SoundType::Click);
    manager->PlaySound(SoundType::Click);
    manager->PlaySound(SoundType::Click);
    EXPECT_EQ(sourcesBuilt, 3) << "finished sources are reused after the scan";
}

TEST_F(AudioTest, OneShotBeforeAnyEffectUsesASourceOnTheManagerItself) {
    AudioManager* manager = CreateAudioManager();
    Frame();
    manager->PlayOnceShot(SoundType::Click);
    Engine::Media::AudioSource* own = manager->lastEffectSource();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->gameObject(), manager->gameObject());
    manager->PlayOnceShot(SoundType::Click);
    EXPECT_EQ(manager->lastEffectSource(), own) << "kept until an effect replaces it";
    EXPECT_EQ(sourcesBuilt, 0);
    manager->PlaySound(SoundType::Click);
    EXPECT_NE(manager->lastEffectSource(), own);
    // An empty clip must be tolerated just like a type without a table entry; the log check below
    // covers both calls.
    manager->PlayOnceShot(Engine::Media::AudioClipPtr{});
    manager->PlaySound(SoundType::Stamp);  // no clip for it: silently skipped
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, "[Exception]"));
}

TEST_F(AudioTest, MutingKeepsTheMusicGoingWhilePlayMusicRestartsIt) {
    AudioManager* manager = CreateAudioManager();
    Frame();
    manager->PlayMusic(SoundType::BG_MUSIC, 0.85f, true);
    Engine::Media::AudioSource* musicSource = manager->musicSource.Get();
    EXPECT_FLOAT_EQ(musicSource->volume(), 0.85f);
    EXPECT_TRUE(musicSource->loop());
    Seconds(1.0);
    manager->SetMusic(false);
    EXPECT_TRUE(musicSource->mute());
    Seconds(1.0);
    manager->SetMusic(true);
    EXPECT_FALSE(musicSource->mute());
    // One second audible plus one second muted gives 2.0. The tolerance is slightly more than one
    // 0.05 second frame.
    EXPECT_NEAR(musicSource->time(), 2.0, 0.06) << "muted music kept playing";
    manager->PlayMusic(SoundType::BG_MUSIC, 0.85f, true);
    // No frame has passed since the call, so a position near zero can only come from a restart.
    EXPECT_NEAR(musicSource->time(), 0.0, 0.01);

    // Bell has no entry in the table. Music differs from effects here: the current track stops and
    // an error is logged, whereas a missing effect is skipped without one.
    manager->PlayMusic(SoundType::Bell, 1, false);
    EXPECT_FALSE(musicSource->isPlaying());
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Miss AudioType :Bell"));
}

TEST_F(AudioTest, BackgroundMusicNeverPlaysASongTwiceInARow) {
    // A fixed seed makes the 300 draws the same on every run.
    Engine::Random::InitState(3);
    BackgroundMusic::ResetLastPick();
    // Starting at 0 is part of the check: after a reset the last pick counts as 0, so the first
    // draw must already avoid it. The upper bound is exclusive, giving picks of 0, 1 or 2.
    int previous = 0;
    for (int i = 0; i < 300; ++i) {
        int pick = BackgroundMusic::generateRandomNumber(0, 3);
        ASSERT_NE(pick, previous);
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
        previous = pick;
    }
    // With only index 0 to choose from, the rule against repeats has to give way.
    EXPECT_EQ(BackgroundMusic::generateRandomNumber(0, 1), 0) << "one song is played again";
    EXPECT_EQ(BackgroundMusic::generateRandomNumber(0, 1), 0);

    // Puts the shared last pick back to its starting state, so the player below cannot open with
    // index 0.
    BackgroundMusic::ResetLastPick();
    Engine::GameObject* go = Engine::GameObject::Create("Music");
    auto* player = go->AddComponent<BackgroundMusic>();
    player->Song = {Tone("a", 0.5f), Tone("b", 0.5f), Tone("c", 0.5f)};
    Frame();
    Engine::Media::AudioClipPtr firstSong = player->AudioCompunent->clip();
    EXPECT_NE(firstSong, player->Song[0]) << "the first song is never the first of the list";
    EXPECT_TRUE(player->AudioCompunent->isPlaying());
    // 0.6 seconds passes the end of the 0.5 second song but not the end of its successor, so the
    // player must be found playing a different clip.
    Seconds(0.6);
    EXPECT_NE(player->AudioCompunent->clip(), firstSong) << "the next song follows the first";
    EXPECT_TRUE(player->AudioCompunent->isPlaying());

    Engine::GameObject* duplicate = Engine::GameObject::Create("Music2");
    duplicate->AddComponent<BackgroundMusic>();
    // The reference reads as null once the object is destroyed, where the plain pointer would
    // dangle.
    Engine::Ref<Engine::GameObject> duplicateRef(duplicate);
    Frame();
    EXPECT_EQ(BackgroundMusic::instance.Get(), player);
    EXPECT_EQ(duplicateRef.Get(), nullptr) << "a second player removes itself";
}

TEST_F(AudioTest, TheCallPlayerLoopsOnlyTheRing) {
    Engine::GameObject* go = Engine::GameObject::Create("SoundManager");
    // No frame is run in this test, so the player has to work as soon as it has been added.
    auto* sounds = go->AddComponent<SoundManager>();
    sounds->click = Tone("click", 0.2f);
    sounds->ring = Tone("ring", 1.0f);
    sounds->longEndCall = Tone("end", 1.0f);
    struct Case {
        ButtonType type;
        Engine::Media::AudioClipPtr want;
        bool loops;
    };
    // Ring comes first, so the later rows also show that looping is switched off again. Tab and
    // Normal share the click sound.
    const Case cases[] = {{ButtonType::ring, sounds->ring, true},
                          {ButtonType::longEndCall, sounds->longEndCall, false},
                          {ButtonType::Tab, sounds->click, false},
                          {ButtonType::Normal, sounds->click, false}};
    for (const auto& c : cases) {
        sounds->PlaySound(c.type);
        EXPECT_EQ(sounds->audio->clip(), c.want);
        EXPECT_EQ(sounds->audio->loop(), c.loops);
        EXPECT_TRUE(sounds->audio->isPlaying());
    }
    sounds->StopSound();
    EXPECT_FALSE(sounds->audio->isPlaying());
}

TEST(Vibrate, ForwardsToTheDeviceVibrator) {
    Engine::System::FakeVibrator vibrator;
    // Installs the fake as the vibrator service for this scope. The fake is declared first and so
    // outlives the registration.
    Engine::ScopedService<Engine::System::IVibrator> service(&vibrator);
    vibrate::Vibrate(50);
    vibrate::Cancel();
    // Stops the test if the count is wrong, before the indexing below could run past the end.
    ASSERT_EQ(vibrator.calls.size(), 2u);
    EXPECT_EQ(vibrator.calls[0].milliseconds, 50);
    EXPECT_TRUE(vibrator.calls[1].cancel);
}

}  // namespace
