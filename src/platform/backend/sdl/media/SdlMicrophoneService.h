#pragma once
// Desktop sound capture through SDL2's capture devices into a mono float clip. One
// recording runs at a time (starting another ends the first).

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/media/IMicrophoneService.h"

namespace Engine::Media {

class SdlMicrophoneService : public IMicrophoneService {
public:
    SdlMicrophoneService();
    ~SdlMicrophoneService() override;

    std::vector<std::string> devices() override;
    AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency) override;
    void End(const std::string& device) override;
    bool IsRecording(const std::string& device) override;
    int GetPosition(const std::string& device) override;

private:
    struct Recording {
        AudioClipPtr clip;
        std::string device;
        bool loop = false;
        std::atomic<long long> written{0};
        std::atomic<bool> recording{false};
    };
    static void Callback(void* recording, unsigned char* stream, int bytes);
    bool Matches(const std::string& device) const;

    bool subsystem_ = false;
    unsigned int deviceId_ = 0;
    std::unique_ptr<Recording> recording_;
};

}  // namespace Engine::Media
