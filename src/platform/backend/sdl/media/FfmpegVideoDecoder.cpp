/*
 * Turns a video file or URL into numbered RGBA pictures. Open sets up the demuxer, the decoder and
 * the time values that FrameIndexOf uses to turn timestamps into frame numbers. SeekToFrame only
 * repositions the stream and notes the number wanted; the next DecodeFrame decodes up to it, then
 * halves, scales and converts the picture as needed. Both work on the same decoder state without a
 * lock, so their calls must not overlap.
 */
#include "platform/backend/sdl/media/FfmpegVideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/backend/sdl/media/FfmpegAudioDecoder.h"
#include "platform/backend/sdl/media/FfmpegCommon.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace Engine::Media {

FfmpegVideoDecoder::FfmpegVideoDecoder() { ffmpeg::InitializeOnce(); }

FfmpegVideoDecoder::~FfmpegVideoDecoder() { Close(); }

// Also runs at the start of Open and when it fails, so it must cope with half-built state. The
// FFmpeg calls clear the pointers they free; sws_ is cleared by hand. The nulls left behind make
// later seeks and decodes return false.
void FfmpegVideoDecoder::Close() {
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&decoder_);
    if (format_) avformat_close_input(&format_);
}

bool FfmpegVideoDecoder::Open(const std::string& url, std::string* error) {
    Close();
    url_ = url;
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        Close();
        return false;
    };
    int ret = avformat_open_input(&format_, url.c_str(), nullptr, nullptr);
    if (ret < 0) return fail(ffmpeg::ErrorText(ret));
    if ((ret = avformat_find_stream_info(format_, nullptr)) < 0) return fail(ffmpeg::ErrorText(ret));
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return fail("no video track");
    AVStream* stream = format_->streams[stream_];
    decoder_ = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder_, stream->codecpar);
    // Zero lets libavcodec choose the thread count. Frame threads delay output, so several packets
    // may go in before a picture comes out.
    decoder_->thread_count = 0;
    decoder_->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    if ((ret = avcodec_open2(decoder_, codec, nullptr)) < 0) return fail(ffmpeg::ErrorText(ret));
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();

    AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    info_ = {};
    info_.width = decoder_->width;
    info_.height = decoder_->height;
    info_.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
    timeBase_ = av_q2d(stream->time_base);
    // Timestamps need not begin at zero; subtracting the stream's start makes its first picture
    // frame 0.
    startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double duration = 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) duration = stream->duration * timeBase_;
    else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        duration = format_->duration / double(AV_TIME_BASE);
    // Without a stored count it is estimated: 10 s at 29.97 frames per second gives 299.7, rounded
    // to 300. The length then follows from the count.
    info_.frameCount = stream->nb_frames > 0 ? stream->nb_frames : std::llround(duration * info_.frameRate);
    info_.length = info_.frameRate > 0 ? info_.frameCount / info_.frameRate : duration;
    info_.hasAudio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    // SeekToFrame divides by the frame rate, so a video without one is refused here.
    if (info_.width <= 0 || info_.height <= 0 || info_.frameRate <= 0)
        return fail("the video has no size or frame rate");
    dropBefore_ = -1;
    nextIndex_ = 0;
    flushed_ = false;
    return true;
}

// Rounding absorbs timestamps slightly off the frame grid. With a time base of 1/90000, a start of
// 900 and 30 frames per second, pts 9900 is 0.1 s in, so frame 3.
long long FfmpegVideoDecoder::FrameIndexOf(long long pts) const {
    return std::llround((pts - startPts_) * timeBase_ * info_.frameRate);
}

bool FfmpegVideoDecoder::SeekToFrame(long long index) {
    if (!format_) return false;
    long long target = startPts_ + std::llround(index / info_.frameRate / timeBase_);
    // Decoding has to begin at a key frame, so this aims at or before the target; dropBefore_
    // makes DecodeFrame discard the pictures in between.
    int ret = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
    if (ret < 0) ret = avformat_seek_file(format_, stream_, INT64_MIN, target, target, 0);
    if (ret < 0) return false;
    // Drops pictures and references from the old position, and lets a decoder already drained at
    // the end take packets again.
    avcodec_flush_buffers(decoder_);
    flushed_ = false;
    dropBefore_ = index;
    nextIndex_ = index;
    return true;
}

bool FfmpegVideoDecoder::DecodeFrame(VideoFrame& out) {
    if (!decoder_) return false;
    for (;;) {
        int ret = avcodec_receive_frame(decoder_, frame_);
        if (ret == 0) {
            long long pts = frame_->best_effort_timestamp;
            long long index = pts != AV_NOPTS_VALUE ? FrameIndexOf(pts) : nextIndex_;
            if (index < dropBefore_) {
                av_frame_unref(frame_);
                continue;
            }
            dropBefore_ = -1;
            nextIndex_ = index + 1;
            const int w = outWidth_ > 0 ? outWidth_ : info_.width, h = outHeight_ > 0 ? outHeight_ : info_.height;
            const auto format = static_cast<AVPixelFormat>(frame_->format);
            const AVPixFmtDescriptor* described = av_pix_fmt_desc_get(format);
            out.index = index;
            out.width = w;
            out.height = h;
            // Palette entries can carry alpha, so such pictures do not count as opaque; neither
            // does an unknown format.
            out.opaque = described && !(described->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL));
            out.rgba.resize(static_cast<size_t>(w) * h * 4);
            // A picture at least twice the size asked for is halved first, by averaging each
            // two by two block of its planes: far cheaper than a filter over the full size.
            Planes in{{frame_->data[0], frame_->data[1], frame_->data[2]},
                      {frame_->linesize[0], frame_->linesize[1], frame_->linesize[2]},
                      frame_->width,
                      frame_->height};
            const bool halvable = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
            // Each step has its own buffer because its input may still point into the previous
            // one. From 1920x1080 to 480x270 two steps run, through 960x540, and the third is not
            // taken.
            for (int step = 0; halvable && step < kHalvings && in.width >= 2 * w && in.height >= 2 * h; ++step)
                in = Halve(in, halved_[step]);
            // At its own size only the colours are converted; scaled down, each output pixel
            // is the average of the ones it stands for.
            const bool scaled = w != in.width || h != in.height;
            sws_ = sws_getCachedContext(sws_, in.width, in.height, format, w, h, AV_PIX_FMT_RGBA,
                                        scaled ? SWS_AREA : SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!sws_) {
                av_frame_unref(frame_);
                return false;
            }
            uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {w * 4, 0, 0, 0};
            const uint8_t* const src[4] = {in.data[0], in.data[1], in.data[2], nullptr};
            const int srcStride[4] = {in.stride[0], in.stride[1], in.stride[2], 0};
            sws_scale(sws_, src, srcStride, 0, in.height, dst, dstStride);
            av_frame_unref(frame_);
            return true;
        }
        if (ret == AVERROR_EOF) return false;
        if (ret != AVERROR(EAGAIN)) return false;
        if (flushed_) return false;
        // The decoder wants input.
        for (;;) {
            ret = av_read_frame(format_, packet_);
            if (ret < 0) {
                // A null packet starts draining: pictures still held inside the decoder come out
                // on the next rounds of the outer loop.
                avcodec_send_packet(decoder_, nullptr);
                flushed_ = true;
                break;
            }
            bool ours = packet_->stream_index == stream_;
            // Packets of other streams are skipped. One packet goes in at a time, after the
            // decoder has asked for input, so it has room for it.
            if (ours) avcodec_send_packet(decoder_, packet_);
            av_packet_unref(packet_);
            if (ours) break;
        }
    }
}

namespace {

// One plane halved: each output sample the rounded mean of a two by two block. Odd edges
// repeat their last row or column.
void HalvePlane(const uint8_t* from, int fromStride, int fromWidth, int fromHeight, uint8_t* to, int width,
                int height) {
    for (int y = 0; y < height; ++y) {
        // The clamp serves odd heights: with 5 source rows, output row 2 would need rows 4 and 5,
        // so a and b both read row 4.
        const uint8_t* a = from + static_cast<size_t>(std::min(2 * y, fromHeight - 1)) * fromStride;
        const uint8_t* b = from + static_cast<size_t>(std::min(2 * y + 1, fromHeight - 1)) * fromStride;
        uint8_t* out = to + static_cast<size_t>(y) * width;
        // Counts the outputs whose two source columns both exist: 2 for 5 columns and 3 outputs.
        // The last loop repeats column 4 for the third.
        const int whole = std::min(width, fromWidth / 2);
        int x = 0;
        // Four outputs at a time: the even and the odd bytes of eight inputs of each row,
        // added in 16-bit lanes (bytes little-endian, as on every target).
        constexpr uint64_t kEven = 0x00FF00FF00FF00FFull;
        for (; x + 4 <= whole; x += 4) {
            uint64_t top, bottom;
            std::memcpy(&top, a + 2 * x, 8);
            std::memcpy(&bottom, b + 2 * x, 8);
            // Each lane sums four bytes plus 2 for rounding, at most 1022, so nothing carries into
            // the next lane. Bytes 10, 20, 30 and 41 give 103, then 25.
            uint64_t sum = (top & kEven) + ((top >> 8) & kEven) + (bottom & kEven) + ((bottom >> 8) & kEven) +
                           0x0002000200020002ull;
            // The shift pushes the low bits of each lane into the top of the one below; the mask
            // removes them.
            sum = (sum >> 2) & kEven;
            for (int k = 0; k < 4; ++k) out[x + k] = static_cast<uint8_t>(sum >> (16 * k));
        }
        for (; x < whole; ++x)
            out[x] = static_cast<uint8_t>((a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1] + 2) >> 2);
        for (x = whole; x < width; ++x) {
            int l = std::min(2 * x, fromWidth - 1), r = std::min(2 * x + 1, fromWidth - 1);
            out[x] = static_cast<uint8_t>((a[l] + a[r] + b[l] + b[r] + 2) >> 2);
        }
    }
}

}  // namespace

// The returned planes point into store and are valid until it is resized or freed. Luma drops an
// odd last row or column while chroma rounds up: 1918x1078 becomes 959x539 with chroma 480x270.
FfmpegVideoDecoder::Planes FfmpegVideoDecoder::Halve(const Planes& in, std::vector<uint8_t>& store) {
    // 4:2:0: the chroma planes are half the luma plane, rounded up.
    Planes out;
    out.width = in.width / 2;
    out.height = in.height / 2;
    const int fromChromaWidth = (in.width + 1) / 2, fromChromaHeight = (in.height + 1) / 2;
    const int chromaWidth = (out.width + 1) / 2, chromaHeight = (out.height + 1) / 2;
    const size_t luma = static_cast<size_t>(out.width) * out.height;
    const size_t chroma = static_cast<size_t>(chromaWidth) * chromaHeight;
    store.resize(luma + 2 * chroma);
    uint8_t* planes[3] = {store.data(), store.data() + luma, store.data() + luma + chroma};
    HalvePlane(in.data[0], in.stride[0], in.width, in.height, planes[0], out.width, out.height);
    for (int p = 1; p < 3; ++p)
        HalvePlane(in.data[p], in.stride[p], fromChromaWidth, fromChromaHeight, planes[p], chromaWidth, chromaHeight);
    out.data = {planes[0], planes[1], planes[2]};
    out.stride = {out.width, chromaWidth, chromaWidth};
    return out;
}

void FfmpegVideoDecoder::SetOutputSize(int width, int height) {
    // One side of zero or less resets both, so the two always come from the same source. The size
    // applies from the next decoded picture.
    const bool own = width <= 0 || height <= 0;
    outWidth_ = own ? 0 : width;
    outHeight_ = own ? 0 : height;
}

AudioClipPtr FfmpegVideoDecoder::DecodeAudioTrack() {
    if (!info_.hasAudio) return nullptr;
    std::string error;
    return ffmpeg::DecodeAudio(url_, &error);
}

}  // namespace Engine::Media
