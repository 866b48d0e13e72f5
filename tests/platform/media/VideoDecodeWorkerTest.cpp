#include <gtest/gtest.h>

#include <atomic>

#include "MediaTestSupport.h"
#include "platform/media/VideoDecodeWorker.h"

using namespace Engine;
using namespace Engine::Media;

namespace {

// An endless video that remembers whether it was ever asked for more frames than the
// queue has room for.
struct Tally {
    std::atomic<int> decoded{0};
    std::atomic<int> taken{0};
    std::atomic<bool> overran{false};
};

class EndlessDecoder : public IVideoDecoder {
public:
    EndlessDecoder(Tally& tally, int capacity) : tally_(tally), capacity_(capacity) {
        info_.width = 4;
        info_.height = 4;
        info_.frameRate = 30;
        info_.frameCount = 1'000'000;
        info_.length = info_.frameCount / 30.0;
    }
    bool Open(const std::string&, std::string*) override { return true; }
    const VideoInfo& info() const override { return info_; }
    bool SeekToFrame(long long index) override {
        next_ = index;
        return true;
    }
    bool DecodeFrame(VideoFrame& out) override {
        // The frame being decoded now is the one that must fit once it is done.
        if (tally_.decoded + 1 > capacity_ + tally_.taken) tally_.overran = true;
        out.index = next_++;
        out.width = out.height = 4;
        out.rgba.assign(64, 0);
        ++tally_.decoded;
        return true;
    }
    AudioClipPtr DecodeAudioTrack() override { return nullptr; }
    void SetOutputSize(int, int) override {}

private:
    Tally& tally_;
    int capacity_;
    VideoInfo info_;
    long long next_ = 0;
};

TEST(VideoDecodeWorkerTest, DecodingRunsAheadOnlyAsFarAsTheQueueHolds) {
    constexpr int kCapacity = 4;
    Tally tally;
    VideoDecodeWorker worker(std::make_unique<EndlessDecoder>(tally, kCapacity), "endless", false, kCapacity);
    VideoPrepareResult opened;
    ASSERT_TRUE(worker.PollOpened(true, opened));
    ASSERT_TRUE(MediaTest::WaitUntil([&] { return tally.decoded == kCapacity; }));
    VideoFrame frame;
    for (long long n = 0; n < 20; ++n) {
        ++tally.taken;  // counted before the room exists
        ASSERT_TRUE(worker.TakeFrame(n, true, frame));
        EXPECT_EQ(frame.index, n);
        worker.Recycle(std::move(frame.rgba));
        ASSERT_TRUE(MediaTest::WaitUntil([&] { return tally.decoded == kCapacity + n + 1; }));
    }
    EXPECT_FALSE(tally.overran);
    // A seek drops what was queued and decodes ahead from the new place, again bounded.
    worker.Seek(500);
    ASSERT_TRUE(worker.TakeFrame(500, true, frame));
    EXPECT_EQ(frame.index, 500);
}

}  // namespace
