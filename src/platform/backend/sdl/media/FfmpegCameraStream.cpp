/*
 * Opens a capture device and keeps converting its pictures to RGBA on a worker thread, while the
 * app picks up the latest one when it likes. Open does all the set-up on the calling thread and
 * starts the worker last; from then on the demuxer, decoder and scaler belong to the worker alone.
 * The two sides meet in newest_ and fresh_ under the mutex, and in atomic flags. Buffers travel by
 * swapping, so no pixels are copied under the lock.
 */
#include "platform/backend/sdl/media/FfmpegCameraStream.h"

#include "platform/backend/sdl/media/AvDevice.h"
#include "platform/backend/sdl/media/FfmpegCommon.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

namespace Engine::Media {

// Owns the FFmpeg objects of one stream. Members start as null and the free functions accept that,
// so the destructor also cleans up after an Open that failed halfway.
struct FfmpegCameraStream::Device {
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    // Borrowed from the stream that owns this device, which therefore has to outlive it.
    const std::atomic<bool>* stop = nullptr;

    ~Device() {
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        if (format) avformat_close_input(&format);
    }
};

namespace {

// Lets a read that waits on the device give up once the stream is being closed.
int Interrupted(void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; }

// Makes one attempt to open the device with its own context and options. Width and height count
// only as a pair, so 1280 by 0 leaves the size to the device.
int OpenInput(AVFormatContext** format, const AVInputFormat* input, const std::string& url,
              const CaptureRequest& request, const std::atomic<bool>* stop) {
    AVDictionary* options = nullptr;
    if (request.width > 0 && request.height > 0)
        av_dict_set(&options, "video_size",
                    (std::to_string(request.width) + "x" + std::to_string(request.height)).c_str(), 0);
    if (request.fps > 0) av_dict_set(&options, "framerate", std::to_string(request.fps).c_str(), 0);
    *format = avformat_alloc_context();
    (*format)->interrupt_callback.callback = &Interrupted;
    (*format)->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(stop);
    // On failure FFmpeg frees the context and nulls the pointer, so the caller can simply try
    // again.
    int ret = avformat_open_input(format, url.c_str(), input, &options);
    // Entries the input did not recognise are still in the dictionary and have to be released
    // here.
    av_dict_free(&options);
    return ret;
}

}  // namespace

std::unique_ptr<FfmpegCameraStream> FfmpegCameraStream::Open(const std::string& inputFormat, const std::string& url,
                                                             const CaptureRequest& request, std::string* error) {
    ffmpeg::InitializeOnce();
    auto fail = [&](std::string why) -> std::unique_ptr<FfmpegCameraStream> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Capture inputs are registered when libavdevice is loaded; other inputs need nothing.
    ffmpeg::LoadAvDevice();
    const AVInputFormat* input = av_find_input_format(inputFormat.c_str());
    if (!input) return fail("no capture input " + inputFormat);
    auto stream = std::unique_ptr<FfmpegCameraStream>(new FfmpegCameraStream(std::make_unique<Device>()));
    Device& d = *stream->device_;
    // The stream lives on the heap, so the address of its flag stays valid for the interrupt
    // callback after the pointer is returned.
    d.stop = &stream->stop_;
    int ret = OpenInput(&d.format, input, url, request, d.stop);
    if (ret < 0 && (request.width > 0 || request.fps > 0)) {
        // A device that refuses the size or rate asked for still has a picture to give.
        ret = OpenInput(&d.format, input, url, CaptureRequest{}, d.stop);
    }
    if (ret < 0) return fail(url + ": " + ffmpeg::ErrorText(ret));
    if ((ret = avformat_find_stream_info(d.format, nullptr)) < 0) return fail(url + ": " + ffmpeg::ErrorText(ret));
    const AVCodec* codec = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.stream < 0 || !codec) return fail(url + ": no picture");
    d.decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(d.decoder, d.format->streams[d.stream]->codecpar);
    if ((ret = avcodec_open2(d.decoder, codec, nullptr)) < 0) return fail(url + ": " + ffmpeg::ErrorText(ret));
    d.packet = av_packet_alloc();
    d.frame = av_frame_alloc();
    // Started last, because Run uses the format, decoder, packet and frame without checking them.
    stream->thread_ = std::thread([s = stream.get()] { s->Run(); });
    return stream;
}

FfmpegCameraStream::FfmpegCameraStream(std::unique_ptr<Device> device) : device_(std::move(device)) {}

FfmpegCameraStream::~FfmpegCameraStream() {
    // The flag goes up before the join: it ends the loop and also breaks a read that is waiting on
    // the device. The join has to finish before the members are destroyed, since the worker still
    // uses them.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void FfmpegCameraStream::Run() {
    Device& d = *device_;
    CameraFrame work;
    while (!stop_) {
        int ret = av_read_frame(d.format, d.packet);
        // No picture is ready yet, which is not an error; the loop condition checks the stop flag
        // again before the next read.
        if (ret == AVERROR(EAGAIN)) continue;
        if (ret < 0) break;
        if (d.packet->stream_index != d.stream) {
            av_packet_unref(d.packet);
            continue;
        }
        ret = avcodec_send_packet(d.decoder, d.packet);
        av_packet_unref(d.packet);
        if (ret < 0 && ret != AVERROR(EAGAIN)) continue;  // a damaged frame: wait for the next
        while (avcodec_receive_frame(d.decoder, d.frame) == 0) {
            const int w = d.frame->width, h = d.frame->height;
            // The scaler is reused until the size or pixel format changes, so a device that
            // switches format midway is still converted correctly.
            d.sws = sws_getCachedContext(d.sws, w, h, static_cast<AVPixelFormat>(d.frame->format), w, h,
                                         AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (d.sws && w > 0 && h > 0) {
                work.width = w;
                work.height = h;
                // Four bytes per pixel with no row padding: 640 by 480 takes 1228800 bytes. After
                // the swap below this is often a used buffer with enough capacity already.
                work.rgba.resize(static_cast<size_t>(w) * h * 4);
                uint8_t* dst[4] = {work.rgba.data(), nullptr, nullptr, nullptr};
                int dstStride[4] = {w * 4, 0, 0, 0};
                sws_scale(d.sws, d.frame->data, d.frame->linesize, 0, h, dst, dstStride);
                {
                    std::lock_guard lock(mutex_);
                    // An untaken picture comes back in work and is overwritten next time, which is
                    // how older frames are dropped.
                    std::swap(newest_, work);
                    fresh_ = true;
                }
                ++decoded_;
            }
            av_frame_unref(d.frame);
        }
    }
    // Reached after a read error and after a requested stop alike.
    ended_ = true;
}

// Hands out each picture at most once. Without a new one it returns false and leaves the caller's
// frame as it was.
bool FfmpegCameraStream::TakeFrame(CameraFrame& out) {
    std::lock_guard lock(mutex_);
    if (!fresh_) return false;
    // The caller's old buffer becomes the worker's next one after the swap in Run.
    std::swap(out, newest_);
    fresh_ = false;
    return true;
}

}  // namespace Engine::Media
