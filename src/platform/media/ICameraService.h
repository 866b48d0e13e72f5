#pragma once
// The cameras of the machine: the device list and streams of RGBA frames. The desktop opens
// V4L2 devices through libavdevice; simulated cameras draw a moving test pattern.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Media {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

struct CameraFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class ICameraStream {
public:
    virtual ~ICameraStream() = default;
    // Swaps the newest frame since the last call into out; false when there is none.
    virtual bool TakeFrame(CameraFrame& out) = 0;
    // Clockwise rotation of the picture as the sensor delivers it, in degrees.
    virtual int rotationAngle() const { return 0; }
    virtual bool verticallyMirrored() const { return false; }
};

class ICameraService {
public:
    virtual ~ICameraService() = default;
    virtual std::vector<WebCamDevice> devices() = 0;
    // A stream asking for a size and frame rate (the device may deliver another size). Null
    // with a reason when the device cannot be opened.
    virtual std::unique_ptr<ICameraStream> Open(const std::string& device, int width, int height, int fps,
                                                std::string* error) = 0;
};

// A machine without cameras.
class NoCameraService : public ICameraService {
public:
    std::vector<WebCamDevice> devices() override { return {}; }
    std::unique_ptr<ICameraStream> Open(const std::string&, int, int, int, std::string* error) override {
        if (error) *error = "no camera";
        return nullptr;
    }
};

}  // namespace Engine::Media
