#pragma once
// The media facilities of the running app, chosen once at start-up: codecs, the mixer and its
// sink, cameras and microphones. Components find it through Current(); it pumps the sink,
// the microphones and the camera textures once per frame from the frame loop.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/IAudioSink.h"
#include "platform/media/ICameraService.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/IMicrophoneService.h"

namespace Engine::Media {

class CameraTexture;

struct MediaSetup {
    std::shared_ptr<IMediaCodecs> codecs;
    std::unique_ptr<IAudioSink> sink;
    std::shared_ptr<ICameraService> cameras;          // null: no cameras
    std::shared_ptr<IMicrophoneService> microphones;  // null: no microphones
    // Headless runs: a video player whose next frame is not decoded yet waits for its worker,
    // so that runs on the manual clock repeat exactly.
    bool deterministic = false;
    // Where the screen recorder puts its files.
    std::string recordingDirectory;
};

class MediaContext {
public:
    MediaContext(Runtime& runtime, MediaSetup setup);
    ~MediaContext();
    MediaContext(const MediaContext&) = delete;
    MediaContext& operator=(const MediaContext&) = delete;

    static MediaContext& Current();
    static bool HasCurrent();

    IMediaCodecs& codecs() const { return *codecs_; }
    // For work that may outlive this context (pictures decoded when first drawn).
    const std::shared_ptr<IMediaCodecs>& sharedCodecs() const { return codecs_; }
    AudioMixer& mixer() const { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    IAudioSink& sink() const { return *sink_; }
    ICameraService& cameras() const { return *cameras_; }
    IMicrophoneService& microphones() const { return *microphones_; }
    bool deterministic() const { return deterministic_; }
    IClock& clock() const { return runtime_.clock(); }
    const std::string& recordingDirectory() const { return recordingDirectory_; }
    // Where later recordings go (tests give each run a folder of its own).
    void SetRecordingDirectory(std::string directory) { recordingDirectory_ = std::move(directory); }

    void RegisterCameraTexture(std::weak_ptr<CameraTexture> texture);
    // One frame of media work; the frame loop calls it in its input phase.
    void Pump();

private:
    Runtime& runtime_;
    MediaContext* previous_ = nullptr;
    std::shared_ptr<IMediaCodecs> codecs_;
    std::unique_ptr<IAudioSink> sink_;
    std::shared_ptr<AudioMixer> mixer_;
    std::shared_ptr<ICameraService> cameras_;
    std::shared_ptr<IMicrophoneService> microphones_;
    bool deterministic_;
    std::string recordingDirectory_;
    std::vector<std::weak_ptr<CameraTexture>> cameraTextures_;
    int systemId_ = 0;
};

}  // namespace Engine::Media
