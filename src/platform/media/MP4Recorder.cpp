/*
 * Creates recorders whose output gets its final name only once writing has succeeded. Create
 * checks the arguments, picks an unused numbered name, asks the codecs for a recorder on the
 * partial path and wraps it. The wrapper forwards frames and samples unchanged, and its
 * FinishWriting closes the file, renames it and yields the final path, or an empty string on
 * failure.
 */
#include "platform/media/MP4Recorder.h"

#include <filesystem>
#include <future>
#include <mutex>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

namespace {
constexpr const char* kPartial = ".part";

// Writes under the final name plus ".part" and renames once the file is whole, so a run killed
// while recording leaves no file that looks finished.
class RenamingRecorder : public IMediaRecorder {
public:
    RenamingRecorder(std::unique_ptr<IMediaRecorder> inner, std::string finalPath)
        : inner_(std::move(inner)), finalPath_(std::move(finalPath)) {}
    const RecorderSettings& settings() const override { return inner_->settings(); }
    void CommitFrame(const uint8_t* rgba, int width, int height, long long timestampNs) override {
        inner_->CommitFrame(rgba, width, height, timestampNs);
    }
    void CommitSamples(const float* interleaved, int frames, long long timestampNs) override {
        inner_->CommitSamples(interleaved, frames, timestampNs);
    }
    std::shared_future<std::string> FinishWriting() override {
        std::lock_guard lock(mutex_);
        // Only the first call starts the task; later calls get the same future, so the file is
        // finished and renamed once. The lock keeps two threads from both finding the future
        // invalid.
        if (!finished_.valid())
            finished_ = std::async(std::launch::async, [inner = inner_, finalPath = finalPath_] {
                            // This wait runs on the task's own thread, so the caller of
                            // FinishWriting is not held up by the encoder.
                            std::string written = inner->FinishWriting().get();
                            if (written.empty()) return std::string();
                            std::error_code ec;
                            std::filesystem::rename(written, finalPath, ec);
                            if (ec) {
                                Log::Error("Cannot finish the recording {0}: {1}", finalPath, ec.message());
                                // Comes after the log line because remove overwrites ec.
                                std::filesystem::remove(written, ec);
                                return std::string();
                            }
                            return finalPath;
                        }).share();
        return finished_;
    }

private:
    // Shared, so the finishing task holds its own reference and does not depend on this wrapper.
    std::shared_ptr<IMediaRecorder> inner_;
    std::string finalPath_;
    std::mutex mutex_;
    // The future comes from std::async, so releasing its last copy blocks until the task ends.
    std::shared_future<std::string> finished_;
};

// Counts up from 1 to the first name with neither a finished nor a partial file. If
// recording_1.mp4 and recording_2.mp4.part exist, the result is recording_3.mp4.
std::string NextRecordingPath(const std::string& directory) {
    namespace fs = std::filesystem;
    fs::path dir = directory.empty() ? fs::temp_directory_path() / "nocturo-recordings" : fs::path(directory);
    std::error_code ec;
    fs::create_directories(dir, ec);
    for (int n = 1;; ++n) {
        fs::path candidate = dir / ("recording_" + std::to_string(n) + ".mp4");
        fs::path partial = candidate;
        // The += operator extends the file name itself, where / would add a path component.
        partial += kPartial;
        if (!fs::exists(candidate, ec) && !fs::exists(partial, ec)) return candidate.string();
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
    // Clearing the lowest bit rounds down, so 1081 becomes 1080. Callers must size their frames by
    // settings(), not by the values they passed in.
    settings.height = height & ~1;
    settings.frameRate = frameRate;
    // Audio needs both values: 48000 Hz with 0 channels sets both fields to 0, which means no
    // audio track.
    settings.sampleRate = sampleRate > 0 && channelCount > 0 ? sampleRate : 0;
    settings.channelCount = sampleRate > 0 && channelCount > 0 ? channelCount : 0;
    settings.videoBitRate = videoBitRate;
    settings.keyframeInterval = keyframeInterval;
    settings.audioBitRate = audioBitRate;
    const std::string finalPath = NextRecordingPath(context.recordingDirectory());
    settings.path = finalPath + kPartial;
    std::string error;
    auto recorder = context.codecs().CreateRecorder(settings, &error);
    if (!recorder) {
        Log::Error("Cannot start recording {0}: {1}", finalPath, error);
        return nullptr;
    }
    return std::make_shared<RenamingRecorder>(std::move(recorder), finalPath);
}

}  // namespace Engine::Media
