/*
 * Exposes the FFmpeg decoders, spectrum transform and recorder through one factory object. The
 * factory holds no state of its own: each call makes an independent object or clip, and
 * constructing it runs the process-wide FFmpeg set-up.
 */
#include "platform/backend/sdl/media/FfmpegCodecs.h"

#include <mutex>

#include "platform/backend/sdl/media/FfmpegAudioDecoder.h"
#include "platform/backend/sdl/media/FfmpegCommon.h"
#include "platform/backend/sdl/media/FfmpegRecorder.h"
#include "platform/backend/sdl/media/FfmpegSpectrum.h"
#include "platform/backend/sdl/media/FfmpegVideoDecoder.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace Engine::Media {

namespace ffmpeg {
// Entry points that can be reached without the factory call this too; call_once makes the repeats
// cheap and lets threads race here.
void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        avformat_network_init();
        // The capture inputs come with libavdevice, loaded when a camera is first looked for.
    });
}
}  // namespace ffmpeg

namespace {

class FfmpegCodecs : public IMediaCodecs {
public:
    FfmpegCodecs() { ffmpeg::InitializeOnce(); }

    AudioClipPtr DecodeAudioFile(const std::string& path, std::string* error) override {
        return ffmpeg::DecodeAudio(path, error);
    }
    std::unique_ptr<IVideoDecoder> CreateVideoDecoder() override { return std::make_unique<FfmpegVideoDecoder>(); }
    std::unique_ptr<ISpectrumTransform> CreateSpectrumTransform(int size) override {
        auto transform = std::make_unique<FfmpegSpectrum>(size);
        // The transform can reject a size only after it is built, so it is asked here and the
        // caller gets null instead of an unusable object.
        return transform->valid() ? std::move(transform) : nullptr;
    }
    std::unique_ptr<IMediaRecorder> CreateRecorder(const RecorderSettings& settings, std::string* error) override {
        return FfmpegRecorder::Open(settings, error);
    }
};

}  // namespace

std::shared_ptr<IMediaCodecs> CreateFfmpegCodecs() { return std::make_shared<FfmpegCodecs>(); }

}  // namespace Engine::Media
