// The sound catalogues of a built content folder, read from a fixture of generated WAV tones.

#include "audio/AudioCatalogues.h"

#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/framework/SingletonSlots.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/engine/Engine.h"
#include "support/SoundContent.h"

namespace {

// Gives each test a fresh runtime with headless media, real decoding through FFmpeg, and a content
// folder that the test may overwrite or prune.
class AudioCataloguesTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so the singleton slots are cleared
    // once the runtime and media already exist.
    AudioCataloguesTest() {
        Engine::Log::SetStderrEnabled(false);
        SingletonSlots::ResetAll();
    }
    ~AudioCataloguesTest() override { Engine::Log::SetStderrEnabled(true); }

    // Declaration order matters: the runtime takes the clock and the media takes the runtime, so
    // each must be built before its user and destroyed after it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::unique_ptr<Engine::Media::MediaContext> media =
        Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs());
    Engine::ScopedLogCapture log;
    TestSupport::SoundContent content;
};

TEST_F(AudioCataloguesTest, ABuiltFolderGivesEveryPlayerItsDecodedClips) {
    ASSERT_TRUE(AudioCatalogues::Present(content.dir()));
    auto table = AudioCatalogues::ReadAudioTable(content.dir());
    ASSERT_TRUE(table.ok()) << table.error();
    ASSERT_EQ(table.value().size(), 2u);
    EXPECT_EQ(table.value()[0].audioType, SoundType::BG_MUSIC);
    ASSERT_TRUE(table.value()[0].audioClip);
    EXPECT_EQ(table.value()[0].audioClip->name(), "home_theme");
    // The tolerance accepts decoded lengths from about 0.09 to 0.11 seconds.
    EXPECT_NEAR(table.value()[0].audioClip->length(), 0.1f, 0.01f);
    EXPECT_EQ(table.value()[1].audioType, SoundType::Click);

    auto* sounds = Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    ASSERT_TRUE(AudioCatalogues::ReadCallSounds(content.dir(), *sounds).ok());
    // Every slot must hold a clip with samples, so a slot that was skipped or decoded to nothing
    // fails here.
    for (const auto& clip : {sounds->click, sounds->endCall, sounds->message, sounds->ring, sounds->sendMessage,
                             sounds->longEndCall, sounds->breakingSound})
        ASSERT_TRUE(clip && clip->samples() > 0);
    // The name check catches a clip that landed in the wrong slot, which the loop above would let
    // through.
    EXPECT_EQ(sounds->ring->name(), "ring");

    auto songs = AudioCatalogues::ReadSongs(content.dir());
    ASSERT_TRUE(songs.ok()) << songs.error();
    ASSERT_EQ(songs.value().size(), 2u);
    EXPECT_EQ(songs.value()[1]->name(), "song_b");
}

TEST_F(AudioCataloguesTest, ABrokenTableIsRefusedWithItsEntryAndField) {
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    // Entries are numbered from zero and the first bad one is reported: with two entries lacking
    // clips the error names entry 0, and with a good entry ahead of a missing file it names entry
    // 1. Type 17 lies just past the accepted range of 1 to 16. The last two rows must be refused
    // for where their paths point, not for failing to decode.
    const Case cases[] = {
        {"not JSON", "{", "catalogues/audio_asset.json: "},
        {"no list", R"({"SoundType": {}})", "needs the array 'audioDataSet'"},
        {"type out of range", R"({"audioDataSet": [{"audioType": 17, "audioClip": "sounds/ui/click.wav"}]})",
         "entry 0, field 'audioType' needs a sound type from 1 to 16"},
        {"no clip", R"({"audioDataSet": [{"audioType": 2}, {"audioType": 3}]})",
         "entry 0, field 'audioClip' needs a sound file"},
        {"missing file", R"({"audioDataSet": [{"audioType": 2, "audioClip": "sounds/ui/click.wav"},
                             {"audioType": 3, "audioClip": "sounds/ui/gone.wav"}]})",
         "entry 1, field 'audioClip' 'sounds/ui/gone.wav' cannot be decoded"},
        {"outside the folder", R"({"audioDataSet": [{"audioType": 2, "audioClip": "../../etc/passwd"}]})",
         "leaves the content folder"},
        {"absolute path", R"({"audioDataSet": [{"audioType": 2, "audioClip": "/etc/passwd"}]})",
         "is not below the content folder"},
    };
    for (const Case& c : cases) {
        // Each pass replaces the whole table, so no row depends on the one before it.
        content.Write("catalogues/audio_asset.json", c.json);
        auto table = AudioCatalogues::ReadAudioTable(content.dir());
        ASSERT_FALSE(table.ok()) << c.what;
        EXPECT_NE(table.error().find(c.error), std::string::npos) << c.what << ": " << table.error();
    }
}

TEST_F(AudioCataloguesTest, ACallSoundMissingLeavesTheCallPlayerAsItWas) {
    // Both listed sounds come with a path, yet endCall and others are absent. The reader must
    // therefore finish checking before it assigns anything, or click would already be set when the
    // error is found.
    content.Write("catalogues/sound_manager.json",
                  R"({"click": "sounds/call/click.wav", "ring": "sounds/call/ring.wav"})");
    auto* sounds = Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    Engine::System::Status status = AudioCatalogues::ReadCallSounds(content.dir(), *sounds);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("catalogues/sound_manager.json, field 'endCall' needs a sound file"),
              std::string::npos)
        << status.error();
    EXPECT_FALSE(sounds->click) << "nothing is handed over from a broken catalogue";
    EXPECT_FALSE(sounds->ring);
}

TEST_F(AudioCataloguesTest, AFolderWithoutSoundCataloguesIsNotPresent) {
    // Removing this one catalogue is enough to make the folder count as not present.
    std::filesystem::remove(content.dir() + "/catalogues/audio_asset.json");
    EXPECT_FALSE(AudioCatalogues::Present(content.dir()));
    EXPECT_FALSE(AudioCatalogues::Present(""));
}

}  // namespace
