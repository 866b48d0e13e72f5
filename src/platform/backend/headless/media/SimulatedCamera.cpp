/*
 * Produces camera frames by calculation: Open gives a stream, TakeFrame derives a frame number
 * from the time since the stream was opened, and DrawPattern paints that number's picture. The
 * picture depends only on size and number, so equal clock times since opening give equal frames.
 * Device names the service does not know go to the second service when there is one.
 */
#include "platform/backend/headless/media/SimulatedCamera.h"

#include <algorithm>
#include <cmath>

namespace Engine::Media {

namespace {

class SimulatedStream : public ICameraStream {
public:
    SimulatedStream(const IClock& clock, int width, int height, int fps)
        : clock_(clock),
          width_(std::clamp(width, 16, 4096)),
          height_(std::clamp(height, 16, 4096)),
          fps_(std::clamp(fps, 1, 120)),
          origin_(clock.Now()) {}

    bool TakeFrame(CameraFrame& out) override {
        // The small addition keeps a product such as 2.9999999999 from being floored to 2. Frames
        // are skipped, not queued: at 30 fps, a first call after 0.1 s gives frame 3, and 0 to 2
        // are not drawn.
        const long long n = static_cast<long long>(std::floor((clock_.Now() - origin_) * fps_ + 1e-9));
        if (n <= last_) return false;
        last_ = n;
        out.width = width_;
        out.height = height_;
        out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
        SimulatedCameraService::DrawPattern(out.rgba.data(), width_, height_, n);
        return true;
    }
    bool verticallyMirrored() const override { return false; }

private:
    const IClock& clock_;
    int width_, height_, fps_;
    double origin_;
    // Below 0, so that frame 0 can be taken right after opening.
    long long last_ = -1;
};

}  // namespace

SimulatedCameraService::SimulatedCameraService(const IClock& clock, std::shared_ptr<ICameraService> also,
                                               bool backCamera)
    : clock_(clock), also_(std::move(also)), backCamera_(backCamera) {}

std::vector<WebCamDevice> SimulatedCameraService::devices() {
    std::vector<WebCamDevice> list{{kDeviceName, true}};
    if (backCamera_) list.push_back({kBackDeviceName, false});
    if (also_)
        for (auto& d : also_->devices()) list.push_back(d);
    return list;
}

std::unique_ptr<ICameraStream> SimulatedCameraService::Open(const std::string& device, int width, int height, int fps,
                                                            std::string* error) {
    // An empty name goes to the second service if there is one, else it opens a simulated stream.
    if (device == kDeviceName || (backCamera_ && device == kBackDeviceName) || (device.empty() && !also_))
        return std::make_unique<SimulatedStream>(clock_, width, height, fps);
    if (also_) return also_->Open(device, width, height, fps, error);
    if (error) *error = "unknown camera " + device;
    return nullptr;
}

void SimulatedCameraService::DrawPattern(uint8_t* rgba, int width, int height, long long n) {
    static const uint8_t bars[8][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                                       {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};
    // Four pixels a frame: at width 640 the bar starts over after 160 frames.
    const int sweep = static_cast<int>((n * 4) % std::max(width, 1));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
            // x stays below width, so the index stays below 8; at width 640 each bar is 80 pixels.
            const uint8_t* c = bars[(x * 8) / width];
            bool bar = x >= sweep && x < sweep + std::max(2, width / 16);
            p[0] = bar ? 255 : c[0];
            p[1] = bar ? 255 : c[1];
            p[2] = bar ? 255 : c[2];
            p[3] = 255;
        }
    }
    // The frame number in binary along the bottom row of blocks, so tests can read it back.
    const int block = std::max(1, width / 16);
    // Lowest bit leftmost: n = 5 lights blocks 0 and 2. Sixteen bits repeat after 65536 frames.
    for (int bit = 0; bit < 16 && (bit + 1) * block <= width; ++bit) {
        const uint8_t v = (n >> bit) & 1 ? 255 : 0;
        for (int y = std::max(0, height - block); y < height; ++y)
            for (int x = bit * block; x < (bit + 1) * block; ++x) {
                uint8_t* p = rgba + (static_cast<size_t>(y) * width + x) * 4;
                p[0] = p[1] = p[2] = v;
            }
    }
}

}  // namespace Engine::Media
