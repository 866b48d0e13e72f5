#pragma once
// A live picture source opened through libavdevice (a V4L2 webcam on the desktop, or any
// other capture input FFmpeg knows), read and decoded on a thread of its own. Only the newest
// frame is kept: a camera picture that the app has not shown yet is worth nothing once a
// newer one exists.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/media/ICameraService.h"

namespace Engine::Media {

struct CaptureRequest {
    int width = 0;  // 0: the device's choice
    int height = 0;
    int fps = 0;
};

class FfmpegCameraStream : public ICameraStream {
public:
    // inputFormat is an FFmpeg input device name ("video4linux2", "lavfi"); url what it opens.
    // Null with a reason when the device cannot be opened or has no picture.
    static std::unique_ptr<FfmpegCameraStream> Open(const std::string& inputFormat, const std::string& url,
                                                    const CaptureRequest& request, std::string* error);
    ~FfmpegCameraStream() override;
    FfmpegCameraStream(const FfmpegCameraStream&) = delete;
    FfmpegCameraStream& operator=(const FfmpegCameraStream&) = delete;

    bool TakeFrame(CameraFrame& out) override;
    // Frames decoded so far (for tests and diagnostics).
    long long decodedFrames() const { return decoded_; }
    // Whether the device stopped delivering (unplugged, end of input).
    bool ended() const { return ended_; }

private:
    struct Device;
    explicit FfmpegCameraStream(std::unique_ptr<Device> device);
    void Run();

    std::unique_ptr<Device> device_;
    std::mutex mutex_;
    CameraFrame newest_;
    bool fresh_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};
    std::atomic<long long> decoded_{0};
    std::thread thread_;
};

}  // namespace Engine::Media
