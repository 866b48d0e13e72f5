/*
 * Runs a decoder on one background thread, which opens the file and then loops, either obeying a
 * seek or decoding a frame into the queue while there is room. mutex_ guards the state both
 * threads share, and changed_ signals in both directions: new frames to the player, room, seeks
 * and stopping to the worker. Once the thread runs, only it touches the decoder, so decoding needs
 * no lock. Pixel buffers go out with the frames and come back through spare_.
 */
#include "platform/media/VideoDecodeWorker.h"

namespace Engine::Media {

// The thread starts in the body, when all members are built, because Run uses them at once. A
// capacity of 0 becomes 1, or the worker would wait for room for ever.
VideoDecodeWorker::VideoDecodeWorker(std::unique_ptr<IVideoDecoder> decoder, std::string url, bool decodeAudio,
                                     size_t capacity)
    : decoder_(std::move(decoder)),
      url_(std::move(url)),
      decodeAudio_(decodeAudio),
      capacity_(capacity ? capacity : 1) {
    thread_ = std::thread([this] { Run(); });
}

// An open or decode call already under way is finished before join returns, so this can block.
VideoDecodeWorker::~VideoDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool VideoDecodeWorker::PollOpened(bool wait, OpenResult& result) {
    std::unique_lock lock(mutex_);
    if (wait) changed_.wait(lock, [this] { return opened_; });
    if (!opened_) return false;
    result = openResult_;
    return true;
}

void VideoDecodeWorker::Seek(long long index) {
    {
        std::lock_guard lock(mutex_);
        seekRequested_ = true;
        seekTarget_ = index;
        // Lets a worker that had reached the end of the video decode again after the seek.
        endOfStream_ = false;
        for (auto& frame : queue_) spare_.push_back(std::move(frame.rgba));
        queue_.clear();
    }
    changed_.notify_all();
}

// With frames 3, 4 and 5 queued and upTo 4, frame 3 is taken, then replaced by 4 while its buffer
// goes to spare_, and 5 stays queued.
bool VideoDecodeWorker::TakeFrame(long long upTo, bool wait, VideoFrame& out) {
    std::unique_lock lock(mutex_);
    bool taken = false;
    for (;;) {
        while (!queue_.empty() && queue_.front().index <= upTo) {
            if (taken) spare_.push_back(std::move(out.rgba));
            out = std::move(queue_.front());
            queue_.pop_front();
            taken = true;
            changed_.notify_all();  // room in the queue
        }
        if (!wait || (taken && out.index == upTo)) return taken;
        // Frame upTo will not come: a later frame is next, or the video has ended.
        if (!queue_.empty() || (endOfStream_ && !seekRequested_) || !openResult_.ok || stop_) return taken;
        changed_.wait(lock);
    }
}

void VideoDecodeWorker::Recycle(std::vector<uint8_t>&& buffer) {
    std::lock_guard lock(mutex_);
    if (spare_.size() < capacity_ + 2) spare_.push_back(std::move(buffer));
}

void VideoDecodeWorker::SetOutputSize(int width, int height) {
    std::lock_guard lock(mutex_);
    outWidth_ = width;
    outHeight_ = height;
}

void VideoDecodeWorker::Run() {
    OpenResult result;
    result.ok = decoder_->Open(url_, &result.error);
    if (result.ok) {
        result.info = decoder_->info();
        if (decodeAudio_ && result.info.hasAudio) result.audio = decoder_->DecodeAudioTrack();
    }
    {
        std::lock_guard lock(mutex_);
        openResult_ = result;
        opened_ = true;
    }
    changed_.notify_all();
    if (!result.ok) return;

    VideoFrame frame;
    int outWidth = 0, outHeight = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock,
                          [this] { return stop_ || seekRequested_ || (!endOfStream_ && queue_.size() < capacity_); });
            if (stop_) return;
            if (seekRequested_) {
                long long target = seekTarget_;
                seekRequested_ = false;
                // The decoder seeks without the lock, so the player is not held up meanwhile.
                lock.unlock();
                if (!decoder_->SeekToFrame(target)) {
                    std::lock_guard relock(mutex_);
                    // A newer seek may have arrived during this one; it still has to run, so the
                    // end is not marked.
                    if (!seekRequested_) endOfStream_ = true;
                    changed_.notify_all();
                }
                continue;
            }
            if (frame.rgba.empty() && !spare_.empty()) {
                frame.rgba = std::move(spare_.back());
                spare_.pop_back();
            }
            if (outWidth_ != outWidth || outHeight_ != outHeight) {
                outWidth = outWidth_;
                outHeight = outHeight_;
                decoder_->SetOutputSize(outWidth, outHeight);
            }
        }
        bool ok = decoder_->DecodeFrame(frame);
        std::lock_guard lock(mutex_);
        // The frame keeps its buffer, and the next decode reuses it.
        if (seekRequested_) continue;  // decoded for a position nobody wants any more
        if (ok) {
            queue_.push_back(std::move(frame));
            frame = VideoFrame{};
        } else {
            endOfStream_ = true;
        }
        changed_.notify_all();
    }
}

}  // namespace Engine::Media
