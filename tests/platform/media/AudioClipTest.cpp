/*
 * Checks audio clips made from files, from given samples and by deferred loading. Small sound
 * files are generated with ffmpeg, loaded, and compared by channels, rate, length and sample data.
 * Deferred clips are driven through each way of using them, to see when they decode and what they
 * do on bad input. The last test changes the budget for decoded sound, which is static state
 * shared by all clips, so it has to put the old value back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MediaTestSupport.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::MediaFixture;

namespace {

class AudioClipTest : public MediaFixture {};

TEST_F(AudioClipTest, DecodesTheCommonFormats) {
    struct Case {
        const char* file;
        const char* args;
        int channels;
        int frequency;
    };
    const Case cases[] = {
        {"tone.wav", "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1.5 -ac 1", 1, 44100},
        {"tone.ogg", "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=1.5 -ac 2 -c:a libvorbis", 2, 48000},
        {"tone.mp3", "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1.5 -ac 1 -c:a libmp3lame", 1, 44100},
        {"tone.m4a", "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=1.5 -ac 2 -c:a aac", 2, 48000},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Load(MediaTest::Fixture(c.file, c.args));
        ASSERT_TRUE(clip) << c.file;
        EXPECT_EQ(clip->channels(), c.channels) << c.file;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.file;
        // Compressed formats add a little padding at the ends.
        EXPECT_NEAR(clip->length(), 1.5f, 0.06f) << c.file;
        // Room for a tenth of a second of interleaved samples: 4410 floats for mono at 44100 Hz,
        // 9600 for stereo at 48000 Hz. The read starts half a second in, well away from any
        // padding.
        std::vector<float> data(static_cast<size_t>(clip->frequency() / 10) * clip->channels());
        ASSERT_TRUE(clip->GetData(data, clip->frequency() / 2));
        // Only shows that the data is not silence; lossy formats do not give back exact samples to
        // compare.
        EXPECT_GT(*std::max_element(data.begin(), data.end()), 0.05f) << c.file;
    }
}

TEST_F(AudioClipTest, AFileThatIsNotSoundIsReportedAndGivesNull) {
    ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::Load("/nonexistent/clip.wav"), nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "/nonexistent/clip.wav"));
}

TEST_F(AudioClipTest, ReadsAndWritesWrapAroundTheEnd) {
    // Four frames of two interleaved channels make 8 floats. The offsets given to SetData and
    // GetData count frames, not floats.
    auto clip = AudioClip::Create("c", 4, 2, 8000);
    std::vector<float> in{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(clip->SetData(in, 3));  // frames 3, 0, 1
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    // Frame 3 took 1, 2, then the write wrapped: frame 0 took 3, 4 and frame 1 took 5, 6. Frame 2
    // was never written and stays at zero.
    EXPECT_EQ(all, (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    std::vector<float> part(4);
    ASSERT_TRUE(clip->GetData(part, 7));  // 7 mod 4 = 3
    EXPECT_EQ(part, (std::vector<float>{1, 2, 3, 4}));
    // An offset past the end wraps, but a negative one is refused.
    EXPECT_FALSE(clip->GetData(part, -1));
    // The length is frames over rate: 4 / 8000 = 0.0005 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
}

// A deferred clip reads only the file's first bytes until it is used; then it holds exactly
// what an eager decode gives.
TEST_F(AudioClipTest, ADeferredClipDecodesAtItsFirstUseToWhatALoadGives) {
    const std::string file =
        MediaTest::Fixture("tone.wav", "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1.5 -ac 1");
    auto eager = AudioClip::Load(file);
    ASSERT_TRUE(eager);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The clip is
        // const here, so decoding has to work through const methods too.
        void (*use)(const AudioClip&);
    };
    const Case cases[] = {
        {"length", [](const AudioClip& c) { (void)c.length(); }},
        {"samples", [](const AudioClip& c) { (void)c.samples(); }},
        {"frequency", [](const AudioClip& c) { (void)c.frequency(); }},
        {"read for the mixer",
         [](const AudioClip& c) {
             float out[8];
             c.ReadFrames(0, out, 4);
         }},
        {"preload", [](const AudioClip& c) { c.Preload(); }},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh clip: once one use has decoded it, another use could not show
        // that it triggers decoding by itself.
        auto clip = AudioClip::Deferred(file);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_FALSE(clip->isDecoded()) << c.what << ": nothing is decoded when the clip is made";
        // The name comes from the file name without its extension, and is asked for before the
        // first use.
        EXPECT_EQ(clip->name(), "tone");
        c.use(*clip);
        EXPECT_TRUE(clip->isDecoded()) << c.what;
        EXPECT_EQ(clip->samples(), eager->samples()) << c.what;
        EXPECT_EQ(clip->channels(), eager->channels()) << c.what;
        EXPECT_EQ(clip->frequency(), eager->frequency()) << c.what;
        std::vector<float> a(256), b(256);
        ASSERT_TRUE(clip->GetData(a, 1000));
        ASSERT_TRUE(eager->GetData(b, 1000));
        EXPECT_EQ(a, b) << c.what;
    }
}

TEST_F(AudioClipTest, ADeferredClipOfAFileThatIsNoSoundIsRefusedAtOnce) {
    const std::string dir = MediaTest::TempDir();
    std::ofstream(dir + "/text.wav") << "this is not a sound file at all";
    std::ofstream(dir + "/short.wav") << "RIFF";
    ScopedLogCapture capture;
    // Four ways to fail: no such file, a file without a sound header, a header cut off after four
    // bytes, and a path that is a directory.
    for (const std::string& path : {dir + "/missing.wav", dir + "/text.wav", dir + "/short.wav", dir}) {
        EXPECT_EQ(AudioClip::Deferred(path), nullptr) << path;
        EXPECT_TRUE(capture->Contains(LogLevel::Error, path)) << path;
    }
}

// A header that looks right over a body that does not decode: the clip is silent, said once.
TEST_F(AudioClipTest, ADeferredClipThatFailsToDecodePlaysAsSilence) {
    const std::string path = MediaTest::TempDir() + "/broken.wav";
    // The size field after RIFF is little-endian 0x10 = 16, which matches the 16 bytes that
    // follow: WAVE and twelve bytes of junk. The literal holds zero bytes, so its length comes
    // from sizeof, less one for the closing null.
    const char bytes[] = "RIFF\x10\0\0\0WAVEjunkjunkjunk";
    std::ofstream(path, std::ios::binary).write(bytes, sizeof bytes - 1);
    auto clip = AudioClip::Deferred(path);
    ASSERT_TRUE(clip);
    ScopedLogCapture capture;
    EXPECT_EQ(clip->samples(), 0);
    // Filled with ones so that a zero afterwards proves ReadFrames wrote silence and did not just
    // leave the buffer alone.
    float out[4] = {1, 1, 1, 1};
    clip->ReadFrames(0, out, 4);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(clip->length(), 0.0f);
    // Counts the errors naming this file after three uses: samples, ReadFrames and length.
    int errors = 0;
    for (const LogEntry& e : capture->Entries())
        if (e.level == LogLevel::Error && e.message.find(path) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "the failure is logged once, not at every use";
}

// Over the budget, the samples of the clip used longest ago that no source holds are dropped;
// a held clip keeps its samples, and a dropped one decodes again, the same, at its next use.
TEST_F(AudioClipTest, TheDecodedSoundsStayUnderTheirBudget) {
    // Kept so the last line can restore it; the budget would otherwise stay tiny for later tests
    // in this process.
    const size_t before = AudioClip::decodedBudget();
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
        files.push_back(MediaTest::Fixture(
            "budget" + std::to_string(i) + ".wav",
            "-f lavfi -i sine=frequency=" + std::to_string(300 + 100 * i) + ":sample_rate=8000:duration=1 -ac 1"));
    const size_t one = 8000 * sizeof(float);  // a second of mono samples at 8 kHz
    // One clip takes 8000 * 4 = 32000 bytes, so the budget is 80000: two clips (64000) fit and
    // three (96000) do not.
    AudioClip::SetDecodedBudget(2 * one + one / 2);
    std::vector<AudioClipPtr> clips;
    for (const auto& f : files) clips.push_back(AudioClip::Deferred(f));
    clips[0]->Preload();
    clips[1]->Preload();
    EXPECT_TRUE(clips[0]->isDecoded() && clips[1]->isDecoded()) << "two fit in the budget";
    std::vector<float> first(64);
    ASSERT_TRUE(clips[0]->GetData(first, 100));

    clips[2]->Preload();
    EXPECT_FALSE(clips[0]->isDecoded()) << "the oldest unheld clip is dropped";
    EXPECT_TRUE(clips[1]->isDecoded());
    EXPECT_TRUE(clips[2]->isDecoded());
    EXPECT_LE(AudioClip::DecodedBytes(), AudioClip::decodedBudget());
    EXPECT_EQ(clips[0]->samples(), 8000) << "a dropped clip keeps its length";

    // A clip on a source is held: it is never the one dropped, however old.
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(clips[1]);
    std::vector<float> again(64);
    // Decoding clip 0 again makes three clips, which is over the budget. Clip 1 was decoded before
    // clip 2 but is held by the source, so clip 2 has to go.
    ASSERT_TRUE(clips[0]->GetData(again, 100));
    EXPECT_EQ(again, first) << "decoded again, the same samples";
    EXPECT_TRUE(clips[1]->isDecoded()) << "held by the source";
    EXPECT_FALSE(clips[2]->isDecoded());
    EXPECT_EQ(clips[1]->holders(), 1);
    // Taking the clip off the source releases the hold, so the count falls back to zero.
    source->SetClip(nullptr);
    EXPECT_EQ(clips[1]->holders(), 0);
    AudioClip::SetDecodedBudget(before);
}

}  // namespace
