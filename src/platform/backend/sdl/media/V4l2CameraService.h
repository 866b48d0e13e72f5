#pragma once
// The desktop's cameras: V4L2 devices listed and opened through libavdevice. A webcam on a
// desktop or laptop looks at the person in front of the screen, so each counts as a front
// camera. A machine without /dev/video devices has an empty list.

#include <string>
#include <utility>
#include <vector>

#include "platform/media/ICameraService.h"

namespace Engine::Media {

class V4l2CameraService : public ICameraService {
public:
    std::vector<WebCamDevice> devices() override;
    std::unique_ptr<ICameraStream> Open(const std::string& device, int width, int height, int fps,
                                        std::string* error) override;

private:
    // Shown name and device path, in the order of the last listing.
    std::vector<std::pair<std::string, std::string>> paths_;
};

}  // namespace Engine::Media
