/*
 * Writes pictures and sound into an MP4 file with one encoder thread per recording. Start opens
 * the encoders and the file, the Commit methods copy input into queues under a mutex, and Run
 * takes it out, encodes it and passes the packets to the muxer. FinishWriting only raises a flag
 * and returns a future; the worker empties the queues, flushes the encoders, writes the trailer
 * and then fulfils it. The future holds the path on success and an empty string on failure.
 */
#include "platform/backend/sdl/media/FfmpegRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/backend/sdl/media/FfmpegCommon.h"
#include "platform/engine/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Engine::Media {

namespace {

// At most this many pictures wait for the encoder; a producer beyond it waits, so a slow
// encoder slows the recording down instead of eating memory.
constexpr size_t kMaxQueuedFrames = 8;

// A finished recording is on disk before it is renamed to its final name, as every file of
// the user's is: a power cut after the rename must not bring back an empty file.
bool SyncToDisk(const std::string& path) {
    // A read-only descriptor is enough, because fsync flushes the file's data whichever descriptor
    // wrote it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

class Mp4Writer : public IMediaRecorder {
public:
    explicit Mp4Writer(const RecorderSettings& settings) : settings_(settings) {}
    // Dropping a recorder without finishing it still completes the file. The worker has to be
    // joined before CloseAll, which frees the objects it encodes with.
    ~Mp4Writer() override {
        if (thread_.joinable()) {
            FinishWriting();
            thread_.join();
        }
        CloseAll();
    }

    // Builds everything the worker needs, in the order FFmpeg asks for: encoders opened, streams
    // described from them, file opened, header written. A failure releases what exists so far, and
    // no thread has been started by then.
    bool Start(std::string* error) {
        auto fail = [&](const std::string& why) {
            if (error) *error = why;
            CloseAll();
            return false;
        };
        int ret = avformat_alloc_output_context2(&output_, nullptr, "mp4", settings_.path.c_str());
        if (ret < 0 || !output_) return fail(ffmpeg::ErrorText(ret));

        const AVCodec* videoCodec = avcodec_find_encoder_by_name("libx264");
        // Without libx264 whichever H.264 encoder FFmpeg offers is used.
        if (!videoCodec) videoCodec = avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!videoCodec) return fail("no H.264 encoder");
        video_ = avcodec_alloc_context3(videoCodec);
        video_->width = settings_.width;
        video_->height = settings_.height;
        // One tick is one frame slot, so picture timestamps are plain frame numbers.
        video_->time_base = AVRational{1, settings_.frameRate};
        video_->framerate = AVRational{settings_.frameRate, 1};
        video_->pix_fmt = AV_PIX_FMT_YUV420P;
        video_->bit_rate = settings_.videoBitRate;
        // The interval is in seconds and the encoder wants pictures: 2 s at 30 frames per second
        // gives 60. The floor of 1 covers intervals that round to nothing.
        video_->gop_size = std::max(1, static_cast<int>(std::lround(settings_.keyframeInterval * settings_.frameRate)));
        video_->thread_count = settings_.threads;
        // MP4 keeps the codec headers once in the file's header instead of repeating them in the
        // stream, and the encoder has to know that before it is opened.
        if (output_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        av_opt_set(video_->priv_data, "preset", "superfast", 0);
        if ((ret = avcodec_open2(video_, videoCodec, nullptr)) < 0)
            return fail("H.264 encoder: " + ffmpeg::ErrorText(ret));
        videoStream_ = avformat_new_stream(output_, nullptr);
        avcodec_parameters_from_context(videoStream_->codecpar, video_);
        videoStream_->time_base = video_->time_base;

        // A zero rate or channel count makes a recording without sound; audio_ then stays null and
        // the later sound steps test for that.
        if (settings_.sampleRate > 0 && settings_.channelCount > 0) {
            const AVCodec* audioCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
            if (!audioCodec) return fail("no AAC encoder");
            audio_ = avcodec_alloc_context3(audioCodec);
            audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
            audio_->sample_rate = settings_.sampleRate;
            av_channel_layout_default(&audio_->ch_layout, settings_.channelCount);
            audio_->bit_rate = settings_.audioBitRate;
            audio_->time_base = AVRational{1, settings_.sampleRate};
            if (output_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            if ((ret = avcodec_open2(audio_, audioCodec, nullptr)) < 0)
                return fail("AAC encoder: " + ffmpeg::ErrorText(ret));
            audioStream_ = avformat_new_stream(output_, nullptr);
            avcodec_parameters_from_context(audioStream_->codecpar, audio_);
            audioStream_->time_base = audio_->time_base;
            // The AAC encoder takes blocks of a fixed length, and QueueSound cuts the sound to
            // this size.
            audioFrameSize_ = audio_->frame_size > 0 ? audio_->frame_size : 1024;
        }
        if ((ret = avio_open(&output_->pb, settings_.path.c_str(), AVIO_FLAG_WRITE)) < 0)
            return fail(settings_.path + ": " + ffmpeg::ErrorText(ret));
        if ((ret = avformat_write_header(output_, nullptr)) < 0) return fail(ffmpeg::ErrorText(ret));
        headerWritten_ = true;
        packet_ = av_packet_alloc();
        picture_ = av_frame_alloc();
        picture_->format = AV_PIX_FMT_YUV420P;
        picture_->width = settings_.width;
        picture_->height = settings_.height;
        av_frame_get_buffer(picture_, 0);
        sws_ = sws_getContext(settings_.width, settings_.height, AV_PIX_FMT_RGBA, settings_.width, settings_.height,
                              AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (audio_) {
            sound_ = av_frame_alloc();
            sound_->format = AV_SAMPLE_FMT_FLTP;
            sound_->nb_samples = audioFrameSize_;
            av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
            sound_->sample_rate = settings_.sampleRate;
            av_frame_get_buffer(sound_, 0);
        }
        // Everything above has to be ready first, since the worker starts using it at once.
        thread_ = std::thread([this] { Run(); });
        return true;
    }

    const RecorderSettings& settings() const override { return settings_; }

    // Copies the picture, so the caller may reuse its buffer on return. It can block while the
    // queue is full, and pictures of another size or arriving after the finish are dropped.
    void CommitFrame(const uint8_t* rgba, int width, int height, long long timestampNs) override {
        if (width != settings_.width || height != settings_.height) return;
        std::unique_lock lock(mutex_);
        if (finishing_) return;
        roomForFrames_.wait(lock, [this] { return frames_.size() < kMaxQueuedFrames || finishing_; });
        // The wait also ends when finishing begins, and a picture added then could miss the
        // worker's last pass.
        if (finishing_) return;
        Job job;
        job.stamp = timestampNs;
        // Reusing a buffer the worker has handed back avoids allocating a full picture each time;
        // assign overwrites its old content.
        if (!spare_.empty()) {
            job.data = std::move(spare_.back());
            spare_.pop_back();
        }
        job.data.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        frames_.push_back(std::move(job));
        work_.notify_one();
    }

    // Appends interleaved sound to the queue without waiting for room. Only the first call's
    // timestamp is used; later sound simply follows on from what came before.
    void CommitSamples(const float* interleaved, int frames, long long timestampNs) override {
        if (!audio_ || frames <= 0) return;
        std::lock_guard lock(mutex_);
        if (finishing_) return;
        // A first stamp of 500 ms at 48000 Hz in stereo puts 24000 silent frames, that is 48000
        // zeros, in front. A negative stamp counts as zero.
        if (!audioStarted_) {
            audioStarted_ = true;
            // Sound that starts after the picture is placed after matching silence.
            long long lead = std::llround(std::max(0LL, timestampNs) * 1e-9 * settings_.sampleRate);
            samples_.insert(samples_.end(), static_cast<size_t>(lead) * settings_.channelCount, 0.0f);
        }
        samples_.insert(samples_.end(), interleaved,
                        interleaved + static_cast<size_t>(frames) * settings_.channelCount);
        work_.notify_one();
    }

    // May be called repeatedly: the flag is raised once and each call returns the same shared
    // result. Producers waiting for room are woken so that they can leave.
    std::shared_future<std::string> FinishWriting() override {
        std::lock_guard lock(mutex_);
        if (!finishing_) {
            finishing_ = true;
            work_.notify_one();
            roomForFrames_.notify_all();
        }
        return result_;
    }

private:
    // One queued picture. Empty data means that a pass of the worker had no picture to encode.
    struct Job {
        long long stamp = 0;
        std::vector<uint8_t> data;
    };

    // Each pass takes at most one picture and all the sound under the lock, then encodes without
    // it so that producers are not held up. An error is remembered in ok but does not stop the
    // loop, so the queues still drain and blocked producers get room.
    void Run() {
        bool ok = true;
        for (;;) {
            Job job;
            std::vector<float> sound;
            bool finishing;
            {
                std::unique_lock lock(mutex_);
                // Sound alone wakes the worker only once a fair amount has gathered; smaller
                // amounts go along with the next picture or the finish.
                work_.wait(lock, [this] { return finishing_ || !frames_.empty() || samples_.size() >= AudioChunk(); });
                finishing = finishing_;
                if (!frames_.empty()) {
                    job = std::move(frames_.front());
                    frames_.pop_front();
                    roomForFrames_.notify_all();
                }
                sound.swap(samples_);
                // With three pictures left at the finish, two passes clear the flag and the third,
                // which empties the queue, leaves the loop. Nothing can be added meanwhile, as
                // both Commit methods refuse once finishing_ is set.
                finishing = finishing && frames_.empty();  // pictures still queued go first
            }
            // The call stands before the && so that encoding runs even after an earlier failure.
            if (!job.data.empty()) ok = EncodePicture(job) && ok;
            if (!sound.empty()) ok = QueueSound(sound, false) && ok;
            if (!job.data.empty()) {
                std::lock_guard lock(mutex_);
                // A few buffers are kept for CommitFrame; the others are freed.
                if (spare_.size() < 4) spare_.push_back(std::move(job.data));
            }
            if (finishing) break;
        }
        // The sound remainder has to reach its encoder before the flush, which ends that encoder's
        // input.
        ok = QueueSound({}, true) && ok;
        ok = Flush(video_, videoStream_) && ok;
        if (audio_) ok = Flush(audio_, audioStream_) && ok;
        // The trailer holds the index that players need, and it can be written only after the last
        // packet.
        int ret = av_write_trailer(output_);
        ok = ret >= 0 && ok;
        // Closing writes out FFmpeg's own buffer, so the sync that follows covers the whole file.
        avio_closep(&output_->pb);
        ok = ok && SyncToDisk(settings_.path);
        if (!ok) Log::Error("The recording {0} was not written completely", settings_.path);
        // Comes last, so whoever waits on the future finds the file closed.
        promise_.set_value(ok ? settings_.path : std::string());
    }

    // The amount of sound worth waking for, in floats: blocks of 1024 in stereo give 1024 * 2 * 4
    // = 8192. Without sound the limit cannot be reached.
    size_t AudioChunk() const {
        return audio_ ? static_cast<size_t>(audioFrameSize_) * settings_.channelCount * 4 : SIZE_MAX;
    }

    // Rounds the time to the nearest frame slot: at 30 frames per second, 100 ms is slot 3 and so
    // is 110 ms, so the second picture is skipped. This keeps timestamps strictly rising, as the
    // encoder requires.
    bool EncodePicture(const Job& job) {
        long long pts = std::llround(job.stamp * 1e-9 * settings_.frameRate);
        if (pts <= lastPts_) return true;  // a second picture in the same frame slot
        lastPts_ = pts;
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a new one in that case.
        if (av_frame_make_writable(picture_) < 0) return false;
        const uint8_t* src[4] = {job.data.data(), nullptr, nullptr, nullptr};
        int srcStride[4] = {settings_.width * 4, 0, 0, 0};
        sws_scale(sws_, src, srcStride, 0, settings_.height, picture_->data, picture_->linesize);
        picture_->pts = pts;
        return Send(video_, videoStream_, picture_);
    }

    // Collects sound and encodes it in whole blocks, keeping the remainder in pending_ for the
    // next call. The last call fills the remainder up with silence instead.
    bool QueueSound(const std::vector<float>& sound, bool last) {
        if (!audio_) return true;
        const int channels = settings_.channelCount;
        pending_.insert(pending_.end(), sound.begin(), sound.end());
        if (last && !pending_.empty()) {
            size_t frames = pending_.size() / channels;
            // Rounds up to whole blocks: 2500 frames with blocks of 1024 become 3 * 1024 = 3072.
            size_t padded = (frames + audioFrameSize_ - 1) / audioFrameSize_ * audioFrameSize_;
            pending_.resize(padded * channels, 0.0f);
        }
        bool ok = true;
        size_t offset = 0;
        const size_t chunk = static_cast<size_t>(audioFrameSize_) * channels;
        // The offset moves only by blocks that fit, so the unsigned subtraction cannot wrap.
        while (pending_.size() - offset >= chunk) {
            if (av_frame_make_writable(sound_) < 0) return false;
            for (int c = 0; c < channels; ++c) {
                // The encoder wants one plane per channel, so sample i of channel c is read from
                // position i * channels + c of the block.
                float* plane = reinterpret_cast<float*>(sound_->data[c]);
                for (int i = 0; i < audioFrameSize_; ++i)
                    plane[i] = pending_[offset + static_cast<size_t>(i) * channels + c];
            }
            // Sound time is counted in samples sent, which matches the encoder's time base of one
            // over the sample rate.
            sound_->pts = samplesWritten_;
            samplesWritten_ += audioFrameSize_;
            ok = Send(audio_, audioStream_, sound_) && ok;
            offset += chunk;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(offset));
        return ok;
    }

    // Takes out all finished packets after each frame, so the encoder has room for the next one.
    bool Send(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
        if (avcodec_send_frame(codec, frame) < 0) return false;
        return Drain(codec, stream);
    }

    // A null frame marks the end of input, after which the encoder gives out what it delayed. It
    // takes no frames afterwards, so this runs once per encoder.
    bool Flush(AVCodecContext* codec, AVStream* stream) {
        avcodec_send_frame(codec, nullptr);
        return Drain(codec, stream);
    }

    bool Drain(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            int ret = avcodec_receive_packet(codec, packet_);
            // Both results are normal ends: the encoder wants more input, or it has been flushed
            // completely.
            if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return true;
            if (ret < 0) return false;
            // The muxer may have changed the stream's time base when the header was written. Slot
            // 3 at 1/30 becomes 1536 if the stream counts in 1/15360.
            av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
            packet_->stream_index = stream->index;
            // The muxer orders sound and picture packets by time and takes over the packet's data,
            // which leaves packet_ blank for the next round.
            if (av_interleaved_write_frame(output_, packet_) < 0) return false;
        }
    }

    // Can run twice, as after a failed Start and then the destructor, because each pointer is null
    // once freed.
    void CloseAll() {
        sws_freeContext(sws_);
        sws_ = nullptr;
        av_frame_free(&picture_);
        av_frame_free(&sound_);
        av_packet_free(&packet_);
        avcodec_free_context(&video_);
        avcodec_free_context(&audio_);
        if (output_) {
            // Still open only when Start failed after opening the file; the worker closes it
            // otherwise.
            if (output_->pb) avio_closep(&output_->pb);
            avformat_free_context(output_);
            output_ = nullptr;
        }
    }

    RecorderSettings settings_;
    AVFormatContext* output_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    SwsContext* sws_ = nullptr;
    int audioFrameSize_ = 1024;
    bool headerWritten_ = false;
    // The last slot used; -1 lets a picture in slot 0 through.
    long long lastPts_ = -1;
    long long samplesWritten_ = 0;
    // Sound short of a full block, touched by the worker only.
    std::vector<float> pending_;

    // Guards the queues, the spare buffers and the two flags below. The encoder objects above need
    // no lock, since only the worker changes them while it runs.
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable roomForFrames_;
    std::deque<Job> frames_;
    std::vector<std::vector<uint8_t>> spare_;
    std::vector<float> samples_;
    bool audioStarted_ = false;
    bool finishing_ = false;
    std::promise<std::string> promise_;
    // Initialised from promise_, which therefore has to be declared before it.
    std::shared_future<std::string> result_ = promise_.get_future().share();
    std::thread thread_;
};

}  // namespace

std::unique_ptr<IMediaRecorder> FfmpegRecorder::Open(const RecorderSettings& settings, std::string* error) {
    ffmpeg::InitializeOnce();
    auto writer = std::make_unique<Mp4Writer>(settings);
    // When Start fails the writer is destroyed here; it has already filled in the reason.
    if (!writer->Start(error)) return nullptr;
    return writer;
}

}  // namespace Engine::Media
