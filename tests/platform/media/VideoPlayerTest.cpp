/*
 * Tests VideoPlayer from preparation to the end of a clip, using a video whose pictures carry
 * their own frame number. Each Tick moves the manual clock and runs one frame, in which the player
 * finishes preparing, advances and fires its events. What the player reports is compared with the
 * number read from its target texture, so a right counter over a wrong picture is caught. Seeking
 * and stepping act at once; playing needs ticks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MediaTestSupport.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Screen.h"
#include "platform/gui/UIFactory.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::FrameNumberIn;
using MediaTest::MediaFixture;

namespace {

// One frame of the test clip, so one tick of this length while playing moves the video on by
// exactly one picture.
constexpr double kFrame = 1.0 / 30;

class VideoPlayerTest : public MediaFixture {
protected:
    // The player is left unprepared, for tests that look at preparation itself or set something
    // before it.
    VideoPlayer* MakePlayer() {
        auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player->SetClip(VideoClip::Load(MediaTest::NumberedClip()));
        return player;
    }
    // Preparation completes during the tick. The player is not playing, so the tick's time does
    // not move it off frame 0.
    VideoPlayer* PreparedPlayer() {
        auto* player = MakePlayer();
        player->Prepare();
        Tick(kFrame);
        EXPECT_TRUE(player->isPrepared());
        return player;
    }
    // Reads the number from the pixels, not from the player's counter. The player must have a
    // target texture.
    int Shown(VideoPlayer* player) { return FrameNumberIn(*player->targetTexture()); }
};

TEST_F(VideoPlayerTest, ClipCarriesWhatTheProbeFound) {
    auto clip = VideoClip::Load(MediaTest::NumberedClip());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frameCount(), 150);
    EXPECT_DOUBLE_EQ(clip->frameRate(), 30.0);
    EXPECT_EQ(clip->width(), 64);
    EXPECT_EQ(clip->height(), 64);
}

TEST_F(VideoPlayerTest, PrepareCompletesOnTheMainThreadAndShowsTheFirstFrame) {
    auto* player = MakePlayer();
    int completions = 0;
    player->prepareCompleted.Subscribe([&](VideoPlayer& p) {
        ++completions;
        EXPECT_TRUE(p.isPrepared());
    });
    player->Prepare();
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(completions, 0);  // never from inside Prepare or from the worker
    Tick(kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(player->frameCount(), 150);
    // 150 frames at 30 per second last 5 s, the length that the end-of-clip tests below count on.
    EXPECT_NEAR(player->length(), 5.0, 1e-9);
    ASSERT_TRUE(player->targetTexture());
    EXPECT_EQ(player->targetTexture()->width(), 64);
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(Shown(player), 0);
    Tick(kFrame, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(VideoPlayerTest, SeekingByFrameShowsExactlyThatFrame) {
    auto* player = PreparedPlayer();
    // Forward within a group of pictures, across key frames, backwards, to the end and the start.
    for (long long target : {5LL, 117LL, 118LL, 29LL, 30LL, 31LL, 149LL, 0LL, 64LL}) {
        // The frame is checked before any tick, so SetFrame has to have the picture decoded by the
        // time it returns.
        player->SetFrame(target);
        EXPECT_EQ(player->frame(), target);
        EXPECT_EQ(Shown(player), target) << "seek to " << target;
        Tick(kFrame);
        EXPECT_EQ(player->frame(), target);  // paused: it stays
        EXPECT_EQ(Shown(player), target);
    }
}

TEST_F(VideoPlayerTest, SeekingByTimeLandsOnTheFrameOfThatTime) {
    auto* player = PreparedPlayer();
    // The middle of frame 117. Rounding to the nearest frame could give 118, and a time on the
    // border would depend on floating-point error. The time itself is kept as set, not moved to
    // the frame's start.
    player->SetTime(117.5 / 30);
    EXPECT_EQ(player->frame(), 117);
    EXPECT_EQ(Shown(player), 117);
    EXPECT_NEAR(player->time(), 117.5 / 30, 1e-9);
}

TEST_F(VideoPlayerTest, StepForwardShowsTheNextFrameAndPauses) {
    auto* player = PreparedPlayer();
    player->SetFrame(5);
    player->StepForward();
    EXPECT_EQ(player->frame(), 6);
    EXPECT_EQ(Shown(player), 6);
    EXPECT_TRUE(player->isPaused());
    player->SetFrame(117);
    player->StepForward();
    EXPECT_EQ(player->frame(), 118);
    EXPECT_EQ(Shown(player), 118);
    Tick(kFrame, 5);
    EXPECT_EQ(Shown(player), 118);
}

TEST_F(VideoPlayerTest, KnockDoorStopsAtFramesFiveAndOneHundredSeventeen) {
    // The door game: show frame 5, play on, stop on 117 by stepping to 118, play to the end.
    auto* player = MakePlayer();
    // The handler runs while preparation completes, inside the tick below, so frame 5 is already
    // the picture shown when that tick ends.
    player->prepareCompleted.Subscribe([](VideoPlayer& p) { p.SetFrame(5); });
    // Prepare is never called here; pausing an unprepared player is enough to get it prepared, and
    // it then stays paused.
    player->Pause();
    Tick(kFrame);
    ASSERT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPaused());
    EXPECT_EQ(Shown(player), 5);
    player->Play();
    int ends = 0;
    player->loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
    bool stopped = false;
    // From frame 5 to 117 are 112 frames, or 224 half-frame ticks, so 400 is a limit that only a
    // stuck player reaches.
    for (int i = 0; i < 400 && !stopped; ++i) {
        Tick(kFrame / 2);  // the frame loop runs at 60 Hz
        EXPECT_EQ(Shown(player), player->frame());
        // Testing for equality works because half-frame ticks cannot jump over a frame; with
        // longer ticks 117 could be missed.
        if (player->frame() == 117) {
            player->StepForward();
            stopped = true;
        }
    }
    ASSERT_TRUE(stopped);
    EXPECT_EQ(Shown(player), 118);
    Tick(kFrame, 10);
    EXPECT_EQ(Shown(player), 118);
    player->Play();
    // From 118 to the end takes about 64 of these ticks. The rest show that the end is reported
    // once and the last picture stays.
    Tick(kFrame / 2, 200);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(player->frame(), 149);
    EXPECT_EQ(Shown(player), 149);
}

TEST_F(VideoPlayerTest, LoopPointFiresExactlyOnceAtTheEnd) {
    auto* player = PreparedPlayer();
    int ends = 0;
    double timeAtEnd = -1;
    player->loopPointReached.Subscribe([&](VideoPlayer& p) {
        ++ends;
        // The time is taken inside the handler, where it must still be the clip's full length and
        // not a rewound position.
        timeAtEnd = p.time();
    });
    player->Play();
    // 49 ticks stop just short of the 5 s length, and the next one reaches it.
    Tick(0.1, 49);  // 4.9 s
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(player->isPlaying());
    Tick(0.1, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(timeAtEnd, 5.0, 1e-9);
    EXPECT_FALSE(player->isPlaying());
    Tick(0.1, 30);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(player), 149);
}

TEST_F(VideoPlayerTest, LoopingFiresOncePerPassAndStartsOver) {
    auto* player = PreparedPlayer();
    player->SetLooping(true);
    int ends = 0;
    player->loopPointReached.Subscribe([&](VideoPlayer&) { ++ends; });
    player->Play();
    // Two passes of 5 s leave 0.25 s, and 0.25 x 30 = 7.5 puts the third pass on frame 7. The
    // remainder is carried over, not dropped at the loop point.
    Tick(0.25, 41);  // 10.25 s: two ends
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 0.25, 1e-9);
    EXPECT_EQ(player->frame(), 7);
    EXPECT_EQ(Shown(player), 7);
}

TEST_F(VideoPlayerTest, PauseKeepsThePositionAndPlayResumes) {
    auto* player = PreparedPlayer();
    player->Play();
    Tick(0.5, 2);
    player->Pause();
    EXPECT_TRUE(player->isPaused());
    EXPECT_NEAR(player->time(), 1.0, 1e-9);
    EXPECT_EQ(player->frame(), 30);
    // Two seconds of clock time pass while paused. They must not be caught up on when Play is
    // called again.
    Tick(0.5, 4);
    EXPECT_EQ(player->frame(), 30);
    EXPECT_EQ(Shown(player), 30);
    player->Play();
    Tick(0.5);
    EXPECT_NEAR(player->time(), 1.5, 1e-9);
    EXPECT_EQ(player->frame(), 45);
    EXPECT_EQ(Shown(player), 45);
}

TEST_F(VideoPlayerTest, StopRewindsAndPlayAfterTheEndStartsOver) {
    auto* player = PreparedPlayer();
    player->Play();
    Tick(0.5, 3);
    // Unlike Pause, this leaves the player neither playing nor paused, and the first picture is
    // back without a tick.
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->isPaused());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_EQ(Shown(player), 0);
    player->Play();
    // Six seconds run past the 5 s clip, so the next Play starts from an ended video. It has to
    // begin at 0, which 0.2 s later gives frame 6.
    Tick(1.0, 6);
    EXPECT_FALSE(player->isPlaying());
    player->Play();
    Tick(0.2);
    EXPECT_NEAR(player->time(), 0.2, 1e-9);
    EXPECT_EQ(Shown(player), 6);
}

TEST_F(VideoPlayerTest, PlayBeforePrepareStartsWhenPrepared) {
    auto* player = MakePlayer();
    player->Play();
    Tick(kFrame);
    EXPECT_TRUE(player->isPrepared());
    EXPECT_TRUE(player->isPlaying());
    // Half a second gives frame 15. Had the tick that prepared the player counted as play time, it
    // would be 16.
    Tick(0.5);
    EXPECT_EQ(player->frame(), 15);
}

TEST_F(VideoPlayerTest, UrlSourceAndMissingFile) {
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->SetSource(VideoSource::Url);
    for (const std::string& url : {MediaTest::NumberedClip(), "file://" + MediaTest::NumberedClip()}) {
        player->SetUrl(url);
        player->Prepare();
        Tick(kFrame);
        EXPECT_TRUE(player->isPrepared()) << url;
        EXPECT_EQ(player->frameCount(), 150) << url;
    }

    // Set up after the good sources, so only the missing file can supply the expected error.
    ScopedLogCapture capture;
    int errors = 0;
    player->errorReceived.Subscribe([&](VideoPlayer&, const std::string&) { ++errors; });
    player->SetUrl("/nonexistent/video.mp4");
    // Setting a new address drops the prepared state at once, before any attempt to open it.
    EXPECT_FALSE(player->isPrepared());
    player->Prepare();
    Tick(kFrame);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "cannot prepare"));
}

TEST_F(VideoPlayerTest, RendersIntoTheTextureItIsGiven) {
    auto texture = std::make_shared<Texture>(8, 8);
    auto* player = MakePlayer();
    player->SetTargetTexture(texture);
    // Set before preparation, the frame is remembered and is the first one shown.
    player->SetFrame(40);
    player->Prepare();
    Tick(kFrame);
    EXPECT_EQ(player->targetTexture(), texture);
    // The 8 x 8 texture is resized in place to the video's size, so whoever shares it sees the new
    // picture.
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(FrameNumberIn(*texture), 40);
}

TEST_F(VideoPlayerTest, ARawImageShowsThePlayersFrames) {
    UI::Screen::SetSize(1080, 1920);
    auto* canvas = UI::Factory::CreateCanvas("Canvas");
    auto* go = UI::Factory::CreateUIObject("Video", canvas->gameObject());
    UI::Factory::Stretch(go);
    auto* image = go->AddComponent<UI::RawImage>();
    auto* player = go->AddComponent<VideoPlayer>();
    player->SetClip(VideoClip::Load(MediaTest::NumberedClip()));
    auto texture = std::make_shared<Texture>();
    player->SetTargetTexture(texture);
    // Image and player are joined only by this shared texture. It starts empty and gets its size
    // from the player.
    image->SetTexture(texture);
    player->Play();
    // Builds a new draw list on each call and looks for this texture in it, giving -1 when nothing
    // would draw it.
    auto shownOnScreen = [&]() -> int {
        auto list = UI::DrawList::BuildNew();
        for (auto& item : list.items)
            if (item.kind == UI::DrawItemKind::RawImage && item.texture == texture) return FrameNumberIn(*item.texture);
        return -1;
    };
    Tick(kFrame);
    EXPECT_EQ(shownOnScreen(), player->frame());
    const auto revision = texture->revision();
    Tick(kFrame, 10);
    EXPECT_EQ(player->frame(), 10);
    EXPECT_EQ(shownOnScreen(), 10);
    EXPECT_GT(texture->revision(), revision);  // the renderer sees that it must upload again
    // No tick follows, so the step itself must have written frame 11 into the texture.
    player->StepForward();
    EXPECT_EQ(shownOnScreen(), 11);
}

TEST_F(VideoPlayerTest, AReleasedTargetIsMadeWholeAgainAndANullOneIsSafe) {
    auto* player = PreparedPlayer();
    auto texture = player->targetTexture();
    player->Play();
    Tick(kFrame, 10);
    texture->Resize(0, 0);  // what releasing a render texture does to its memory
    // The eleventh playing tick both restores the texture's size and shows frame 11.
    Tick(kFrame);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(Shown(player), 11);
    player->SetTargetTexture(nullptr);
    Tick(kFrame, 5);
    // Five ticks without a target still count: 11 + 5 = 16. With the texture back, one more tick
    // shows 17.
    EXPECT_EQ(player->frame(), 16);  // the video goes on unseen
    player->SetTargetTexture(texture);
    Tick(kFrame);
    EXPECT_EQ(FrameNumberIn(*texture), 17);
}

// Once the renderer notes that it draws the texture smaller than the video, the frames that
// follow come at that size (never larger than the video's own), still the right ones.
TEST_F(VideoPlayerTest, FramesComeAtTheSizeTheTextureIsDrawnAt) {
    auto* player = PreparedPlayer();
    auto texture = player->targetTexture();
    player->Play();
    struct Case {
        int shownWidth, shownHeight;
        int width, height;
    };
    // Full size is expected unless both drawn sides are smaller than the video's: 40 x 64 stays at
    // 64 x 64 because its height is not smaller. The last case, 0 x 0, asks for full size again
    // after a reduced one.
    const Case cases[] = {{32, 24, 32, 24}, {200, 200, 64, 64}, {17, 40, 17, 40}, {40, 64, 64, 64}, {0, 0, 64, 64}};
    for (const Case& c : cases) {
        texture->NoteShownSize(c.shownWidth, c.shownHeight);
        // The frames decoded ahead before the change keep their size.
        Tick(kFrame, 10);
        EXPECT_EQ(texture->width(), c.width) << c.shownWidth << " x " << c.shownHeight;
        EXPECT_EQ(texture->height(), c.height) << c.shownWidth << " x " << c.shownHeight;
        EXPECT_EQ(Shown(player), player->frame()) << c.shownWidth << " x " << c.shownHeight;
        EXPECT_TRUE(texture->knownOpaque()) << "a video frame has no see-through pixel";
    }
}

// A detailed picture decoded straight at a smaller size is the full-size picture scaled down:
// compared with the area average of the full-size frame, it is far closer than the same
// average turned upside down is.
TEST_F(VideoPlayerTest, AFrameDecodedSmallerIsTheFullSizeFrameScaledDown) {
    const std::string clip = MediaTest::Fixture(
        "detail.mp4", "-f lavfi -i testsrc2=size=96x64:rate=30:duration=0.2 -c:v libx264 -crf 2 -pix_fmt yuv420p");
    // Every call opens a new decoder and takes its first frame, so all sizes show the same moment
    // of the clip. The size 0 x 0 leaves the frame unscaled.
    auto decode = [&](int width, int height) {
        auto decoder = media->codecs().CreateVideoDecoder();
        std::string error;
        EXPECT_TRUE(decoder->Open(clip, &error)) << error;
        decoder->SetOutputSize(width, height);
        VideoFrame frame;
        EXPECT_TRUE(decoder->DecodeFrame(frame));
        return frame;
    };
    const VideoFrame full = decode(0, 0);
    ASSERT_EQ(full.width, 96);
    ASSERT_EQ(full.height, 64);
    EXPECT_TRUE(full.opaque);
    // The mean of full-size pixels under output pixel (x, y), weighted by how much of each it covers.
    auto areaAverage = [&](int width, int height, int x, int y, int channel) {
        // The number of full-size pixels per output pixel in each direction. At width 36 it is
        // about 2.67, so output column 1 covers 2.67 to 5.33: pixels 3 and 4 count fully, pixels 2
        // and 5 by a third.
        const double sx = 96.0 / width, sy = 64.0 / height;
        double sum = 0, weight = 0;
        for (int fy = static_cast<int>(y * sy); fy < std::ceil((y + 1) * sy) && fy < 64; ++fy)
            for (int fx = static_cast<int>(x * sx); fx < std::ceil((x + 1) * sx) && fx < 96; ++fx) {
                double wx = std::min<double>(fx + 1, (x + 1) * sx) - std::max<double>(fx, x * sx);
                double wy = std::min<double>(fy + 1, (y + 1) * sy) - std::max<double>(fy, y * sy);
                // Rounding can bring in a pixel that only touches the area; it has no overlap and
                // must add nothing.
                if (wx <= 0 || wy <= 0) continue;
                sum += wx * wy * full.rgba[(static_cast<size_t>(fy) * 96 + fx) * 4 + channel];
                weight += wx * wy;
            }
        return sum / weight;
    };
    // An exact half, a ratio that is not whole, and odd sizes whose horizontal and vertical ratios
    // differ slightly.
    for (auto [width, height] : {std::pair{48, 32}, std::pair{36, 24}, std::pair{61, 41}}) {
        const VideoFrame small = decode(width, height);
        ASSERT_EQ(small.width, width);
        ASSERT_EQ(small.height, height);
        ASSERT_EQ(small.rgba.size(), static_cast<size_t>(width) * height * 4);
        double near = 0, flipped = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int channel = 0; channel < 3; ++channel) {
                    double value = small.rgba[(static_cast<size_t>(y) * width + x) * 4 + channel];
                    near += std::abs(value - areaAverage(width, height, x, y, channel));
                    // Takes the average from the mirrored row, the value an upside-down picture
                    // would have there.
                    flipped += std::abs(value - areaAverage(width, height, x, height - 1 - y, channel));
                }
        const double samples = 3.0 * width * height;
        // The first limit is a mean difference in byte steps of 0 to 255. The second compares with
        // the flipped picture, so a result that is merely grey or blurred does not pass.
        EXPECT_LT(near / samples, 12.0) << width << " x " << height;
        EXPECT_LT(near, 0.3 * flipped) << width << " x " << height;
    }
}

TEST_F(VideoPlayerTest, AudioOutputPlaysTheTrackAndCanBeSwitchedOff) {
    auto* player = PreparedPlayer();
    ASSERT_TRUE(player->hasAudio());
    // The mixer's output tells what is heard: render a block after some play time.
    player->Play();
    Tick(0.5);
    // Room for 1024 stereo frames. The test pulls them from the mixer itself, as an output device
    // would.
    std::vector<float> out(2048);
    media->mixer().Render(out.data(), 1024);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);
    player->SetAudioOutputEnabled(false);
    // Switching the output off must silence the very next block, with no tick between, while the
    // video keeps playing.
    media->mixer().Render(out.data(), 1024);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, HandlersOfADestroyedOwnerAreDropped) {
    auto* player = PreparedPlayer();
    auto* owner = GameObject::Create("Owner")->AddComponent<AudioSource>();
    int calls = 0;
    // The two handlers add 1 and 10, so a wrong total tells which one still ran. This one is tied
    // to its owner, the other is cut off by Disconnect.
    player->loopPointReached.Subscribe(Ref<Component>(owner), [&](VideoPlayer&) { ++calls; });
    auto connection = player->loopPointReached.Subscribe([&](VideoPlayer&) { calls += 10; });
    connection.Disconnect();
    DestroyImmediate(owner->gameObject());
    player->Play();
    // Six seconds pass the end of the 5 s clip, so the event does fire and the zero count is not
    // for lack of one.
    Tick(1.0, 6);
    EXPECT_EQ(calls, 0);
}

}  // namespace
