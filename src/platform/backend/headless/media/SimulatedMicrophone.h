#pragma once
// A microphone that does not exist: it "hears" a steady sine tone and writes it into the
// recording clip as the clock moves on, once per frame, so headless runs repeat exactly.

#include <map>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/media/IMicrophoneService.h"

namespace Engine::Media {

class SimulatedMicrophoneService : public IMicrophoneService {
public:
    static constexpr const char* kDeviceName = "Simulated Microphone";

    explicit SimulatedMicrophoneService(const IClock& clock, double toneHz = 440.0, float amplitude = 0.5f);

    std::vector<std::string> devices() override { return {kDeviceName}; }
    AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency) override;
    void End(const std::string& device) override;
    bool IsRecording(const std::string& device) override;
    int GetPosition(const std::string& device) override;
    void Pump() override;

private:
    struct Recording {
        AudioClipPtr clip;
        bool loop = false;
        double origin = 0;
        long long written = 0;
        bool recording = false;
    };
    bool Known(const std::string& device) const { return device.empty() || device == kDeviceName; }

    const IClock& clock_;
    double toneHz_;
    float amplitude_;
    Recording recording_;
    std::vector<float> buffer_;
};

}  // namespace Engine::Media
