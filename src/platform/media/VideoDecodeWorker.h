#pragma once
// Decodes a video ahead of playback on a thread of its own into a bounded queue of frames.
// The player on the main thread asks for seeks and takes the frames it needs; buffers travel
// back to the worker so steady playback allocates nothing.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/IMediaCodecs.h"

namespace Engine::Media {

struct VideoPrepareResult {
    bool ok = false;
    VideoInfo info;
    AudioClipPtr audio;
    std::string error;
};

class VideoDecodeWorker {
public:
    VideoDecodeWorker(std::unique_ptr<IVideoDecoder> decoder, std::string url, bool decodeAudio, size_t capacity = 6);
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    using OpenResult = VideoPrepareResult;
    // Whether opening has finished (waiting for it when asked); result filled when it has.
    bool PollOpened(bool wait, OpenResult& result);

    // Decoding goes on from frame `index`; frames queued before are dropped.
    void Seek(long long index);
    // Takes the newest queued frame whose index is at most upTo, dropping older ones. With
    // wait, blocks until frame upTo is there or the video ends before it. False when no
    // frame could be taken.
    bool TakeFrame(long long upTo, bool wait, VideoFrame& out);
    // Gives a pixel buffer back for reuse.
    void Recycle(std::vector<uint8_t>&& buffer);
    // Frames decoded from now on come at this size (0 x 0: the video's own); those queued
    // keep the size they were made at.
    void SetOutputSize(int width, int height);

private:
    void Run();

    std::unique_ptr<IVideoDecoder> decoder_;
    std::string url_;
    bool decodeAudio_;
    size_t capacity_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool opened_ = false;
    OpenResult openResult_;
    bool stop_ = false;
    bool seekRequested_ = false;
    long long seekTarget_ = 0;
    int outWidth_ = 0, outHeight_ = 0;
    bool endOfStream_ = false;
    std::deque<VideoFrame> queue_;
    std::vector<std::vector<uint8_t>> spare_;
    std::thread thread_;
};

}  // namespace Engine::Media
