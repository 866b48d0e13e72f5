#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "platform/media/AudioClip.h"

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
        std::vector<float> data(static_cast<size_t>(clip->frequency() / 10) * clip->channels());
        ASSERT_TRUE(clip->GetData(data, clip->frequency() / 2));
        EXPECT_GT(*std::max_element(data.begin(), data.end()), 0.05f) << c.file;
    }
}

TEST_F(AudioClipTest, AFileThatIsNotSoundIsReportedAndGivesNull) {
    ScopedLogCapture capture;
    EXPECT_EQ(AudioClip::Load("/nonexistent/clip.wav"), nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "/nonexistent/clip.wav"));
}

TEST_F(AudioClipTest, ReadsAndWritesWrapAroundTheEnd) {
    auto clip = AudioClip::Create("c", 4, 2, 8000);
    std::vector<float> in{1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(clip->SetData(in, 3));  // frames 3, 0, 1
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{3, 4, 5, 6, 0, 0, 1, 2}));
    std::vector<float> part(4);
    ASSERT_TRUE(clip->GetData(part, 7));  // 7 mod 4 = 3
    EXPECT_EQ(part, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FALSE(clip->GetData(part, -1));
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
}

}  // namespace
