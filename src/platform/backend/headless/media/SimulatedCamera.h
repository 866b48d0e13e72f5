#pragma once
// Cameras that do not exist: a front camera (and, when asked for, a back one) that draws a moving test pattern (colour bars
// with a sweeping white bar and a frame counter in the corner blocks) at the requested size
// and frame rate, timed by the clock. Headless runs and the desktop's --fake-camera use it.

#include <memory>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/media/ICameraService.h"

namespace Engine::Media {

class SimulatedCameraService : public ICameraService {
public:
    static constexpr const char* kDeviceName = "Simulated Front Camera";
    static constexpr const char* kBackDeviceName = "Simulated Back Camera";

    // With a second service, its devices are listed after the simulated one. With backCamera
    // the phone also has a simulated back camera (listed second), drawing the same pattern.
    explicit SimulatedCameraService(const IClock& clock, std::shared_ptr<ICameraService> also = nullptr,
                                    bool backCamera = false);

    std::vector<WebCamDevice> devices() override;
    std::unique_ptr<ICameraStream> Open(const std::string& device, int width, int height, int fps,
                                        std::string* error) override;

    // Draws frame number n of the pattern (exposed for tests).
    static void DrawPattern(uint8_t* rgba, int width, int height, long long n);

private:
    const IClock& clock_;
    std::shared_ptr<ICameraService> also_;
    bool backCamera_;
};

}  // namespace Engine::Media
