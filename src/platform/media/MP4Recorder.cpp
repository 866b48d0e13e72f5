#include "platform/media/MP4Recorder.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

namespace {
std::string NextRecordingPath(const std::string& directory) {
    namespace fs = std::filesystem;
    fs::path dir = directory.empty() ? fs::temp_directory_path() / "nocturo-recordings" : fs::path(directory);
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int n = 1;; ++n) {
        fs::path candidate = dir / ("recording_" + std::to_string(n) + ".mp4");
        if (!fs::exists(candidate, ec)) return candidate.string();
    }
}
}  // namespace

std::shared_ptr<IMediaRecorder> MP4Recorder::Create(int width, int height, int frameRate, int sampleRate,
                                                    int channelCount, int videoBitRate, float keyframeInterval,
                                                    int audioBitRate) {
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media context: cannot record");
        return nullptr;
    }
    if (width <= 0 || height <= 0 || frameRate <= 0) {
        Log::Error("MP4Recorder needs a positive size and frame rate ({0} x {1} at {2})", width, height, frameRate);
        return nullptr;
    }
    auto& context = MediaContext::Current();
    RecorderSettings settings;
    // H.264 in 4:2:0 needs even sizes.
    settings.width = width & ~1;
    settings.height = height & ~1;
    settings.frameRate = frameRate;
    settings.sampleRate = sampleRate > 0 && channelCount > 0 ? sampleRate : 0;
    settings.channelCount = sampleRate > 0 && channelCount > 0 ? channelCount : 0;
    settings.videoBitRate = videoBitRate;
    settings.keyframeInterval = keyframeInterval;
    settings.audioBitRate = audioBitRate;
    settings.path = NextRecordingPath(context.recordingDirectory());
    std::string error;
    auto recorder = context.codecs().CreateRecorder(settings, &error);
    if (!recorder) {
        Log::Error("Cannot start recording {0}: {1}", settings.path, error);
        return nullptr;
    }
    return recorder;
}

}  // namespace Engine::Media
