#include "platform/backend/sdl/media/FfmpegVideoDecoder.h"

#include <cmath>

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
    startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    double duration = 0;
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) duration = stream->duration * timeBase_;
    else if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        duration = format_->duration / double(AV_TIME_BASE);
    info_.frameCount = stream->nb_frames > 0 ? stream->nb_frames : std::llround(duration * info_.frameRate);
    info_.length = info_.frameRate > 0 ? info_.frameCount / info_.frameRate : duration;
    info_.hasAudio = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    if (info_.width <= 0 || info_.height <= 0 || info_.frameRate <= 0)
        return fail("the video has no size or frame rate");
    dropBefore_ = -1;
    nextIndex_ = 0;
    flushed_ = false;
    return true;
}

long long FfmpegVideoDecoder::FrameIndexOf(long long pts) const {
    return std::llround((pts - startPts_) * timeBase_ * info_.frameRate);
}

bool FfmpegVideoDecoder::SeekToFrame(long long index) {
    if (!format_) return false;
    long long target = startPts_ + std::llround(index / info_.frameRate / timeBase_);
    int ret = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD);
    if (ret < 0) ret = avformat_seek_file(format_, stream_, INT64_MIN, target, target, 0);
    if (ret < 0) return false;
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
            out.opaque = described && !(described->flags & (AV_PIX_FMT_FLAG_ALPHA | AV_PIX_FMT_FLAG_PAL));
            out.rgba.resize(static_cast<size_t>(w) * h * 4);
            // At its own size only the colours are converted; scaled down, each output pixel
            // is the average of the ones it stands for.
            const bool scaled = w != frame_->width || h != frame_->height;
            sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, format, w, h, AV_PIX_FMT_RGBA,
                                        scaled ? SWS_AREA : SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!sws_) {
                av_frame_unref(frame_);
                return false;
            }
            uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
            int dstStride[4] = {w * 4, 0, 0, 0};
            sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstStride);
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
                avcodec_send_packet(decoder_, nullptr);
                flushed_ = true;
                break;
            }
            bool ours = packet_->stream_index == stream_;
            if (ours) avcodec_send_packet(decoder_, packet_);
            av_packet_unref(packet_);
            if (ours) break;
        }
    }
}

void FfmpegVideoDecoder::SetOutputSize(int width, int height) {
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
