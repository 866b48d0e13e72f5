#pragma once
// Decodes a video file or URL to RGBA frames with libavcodec (threaded) and libswscale.
// Frames are numbered from their timestamps, so a seek lands on the exact frame asked for.
// Asked for a smaller size, it converts each picture straight to that size (halving 4:2:0
// planes by block averages first while the picture is twice that size or more) instead of
// a full-size conversion that the renderer then scales down.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/IMediaCodecs.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct SwsContext;

namespace Engine::Media {

class FfmpegVideoDecoder : public IVideoDecoder {
public:
    FfmpegVideoDecoder();
    ~FfmpegVideoDecoder() override;

    bool Open(const std::string& url, std::string* error) override;
    const VideoInfo& info() const override { return info_; }
    bool SeekToFrame(long long index) override;
    bool DecodeFrame(VideoFrame& out) override;
    AudioClipPtr DecodeAudioTrack() override;
    void SetOutputSize(int width, int height) override;

private:
    // Three 8-bit planes of a 4:2:0 picture.
    struct Planes {
        std::array<const uint8_t*, 3> data{};
        std::array<int, 3> stride{};
        int width = 0, height = 0;
    };
    static Planes Halve(const Planes& in, std::vector<uint8_t>& store);
    static constexpr int kHalvings = 3;

    long long FrameIndexOf(long long pts) const;
    void Close();

    std::string url_;
    VideoInfo info_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* sws_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    long long startPts_ = 0;
    long long dropBefore_ = -1;
    long long nextIndex_ = 0;
    bool flushed_ = false;
    std::array<std::vector<uint8_t>, kHalvings> halved_;
    int outWidth_ = 0;  // 0: the video's own size
    int outHeight_ = 0;
};

}  // namespace Engine::Media
