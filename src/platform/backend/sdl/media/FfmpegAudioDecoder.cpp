/*
 * Turns a whole sound file into interleaved float samples in memory. Packets go from the demuxer
 * to the decoder, decoded frames through the resampler, and its output is appended to one growing
 * vector that finally becomes the clip. At the end the decoder has to be flushed before the
 * resampler, because the decoder's last frames still pass through it. A failure during set-up
 * returns null with a reason, and the owning pointers release whatever was opened by then.
 */
#include "platform/backend/sdl/media/FfmpegAudioDecoder.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/backend/sdl/media/FfmpegCommon.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace Engine::Media::ffmpeg {

namespace {
// FFmpeg's free functions take the address of a pointer so that they can null it. Each deleter
// here passes the address of its own parameter, which leaves the unique_ptr in charge.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrCloser {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
}  // namespace

AudioClipPtr DecodeAudio(const std::string& path, std::string* error) {
    InitializeOnce();
    auto fail = [&](std::string why) -> AudioClipPtr {
        if (error) *error = std::move(why);
        return nullptr;
    };
    AVFormatContext* rawFormat = nullptr;
    int ret = avformat_open_input(&rawFormat, path.c_str(), nullptr, nullptr);
    if (ret < 0) return fail(ErrorText(ret));
    // Ownership starts only after a successful open, since avformat_open_input frees the context
    // itself when it fails.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if ((ret = avformat_find_stream_info(format.get(), nullptr)) < 0) return fail(ErrorText(ret));
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return fail("no audio track");
    std::unique_ptr<AVCodecContext, CodecCloser> decoder(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(decoder.get(), format->streams[stream]->codecpar);
    if ((ret = avcodec_open2(decoder.get(), codec, nullptr)) < 0) return fail(ErrorText(ret));
    // Some files give a channel count without saying which channels they are; the default layout
    // for that count tells the resampler what it is mixing.
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&decoder->ch_layout, decoder->ch_layout.nb_channels);
    const int channels = decoder->ch_layout.nb_channels >= 2 ? 2 : 1;
    const int rate = decoder->sample_rate;
    if (rate <= 0) return fail("no sample rate");

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* rawSwr = nullptr;
    // Input and output rate are the same, so only the sample format and the channel layout change.
    ret = swr_alloc_set_opts2(&rawSwr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &decoder->ch_layout, decoder->sample_fmt,
                              rate, 0, nullptr);
    std::unique_ptr<SwrContext, SwrCloser> swr(rawSwr);
    if (ret < 0 || swr_init(swr.get()) < 0) return fail("cannot convert the samples");

    std::vector<float> samples;
    std::unique_ptr<AVPacket, PacketCloser> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameCloser> frame(av_frame_alloc());
    auto drain = [&]() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            // This is an upper bound that includes samples the resampler has buffered. The vector
            // grows to it and is then cut to what was really written: room for 1100 stereo frames
            // adds 2200 floats, and 1024 converted ones leave 2048.
            int maxOut = swr_get_out_samples(swr.get(), frame->nb_samples);
            size_t old = samples.size();
            samples.resize(old + static_cast<size_t>(maxOut) * channels);
            uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + old);
            int got = swr_convert(swr.get(), &out, maxOut, const_cast<const uint8_t**>(frame->extended_data),
                                  frame->nb_samples);
            samples.resize(old + static_cast<size_t>(got > 0 ? got : 0) * channels);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        // A packet the decoder rejects is skipped, so a damaged spot does not end the decoding.
        if (packet->stream_index == stream && avcodec_send_packet(decoder.get(), packet.get()) >= 0) drain();
        av_packet_unref(packet.get());
    }
    // A null packet tells the decoder that the input is over, which makes it give out the frames
    // it was holding back.
    avcodec_send_packet(decoder.get(), nullptr);
    drain();
    // What the resampler still holds.
    for (;;) {
        size_t old = samples.size();
        samples.resize(old + 4096 * channels);
        uint8_t* out = reinterpret_cast<uint8_t*>(samples.data() + old);
        // Null input asks for buffered samples only; the loop ends on the first call that yields
        // none or fails.
        int got = swr_convert(swr.get(), &out, 4096, nullptr, 0);
        samples.resize(old + static_cast<size_t>(got > 0 ? got : 0) * channels);
        if (got <= 0) break;
    }
    if (samples.empty()) return fail("no samples");
    return AudioClip::FromSamples(std::filesystem::path(path).stem().string(), std::move(samples), channels, rate);
}

}  // namespace Engine::Media::ffmpeg
