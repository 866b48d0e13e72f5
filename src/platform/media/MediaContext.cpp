#include "platform/media/MediaContext.h"

#include <stdexcept>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/media/CameraTexture.h"

namespace Engine::Media {

namespace {
MediaContext* g_current = nullptr;
}

MediaContext::MediaContext(Runtime& runtime, MediaSetup setup)
    : runtime_(runtime),
      codecs_(std::move(setup.codecs)),
      sink_(std::move(setup.sink)),
      cameras_(std::move(setup.cameras)),
      microphones_(std::move(setup.microphones)),
      deterministic_(setup.deterministic),
      recordingDirectory_(std::move(setup.recordingDirectory)) {
    if (!codecs_ || !sink_) throw std::invalid_argument("MediaContext needs codecs and an audio sink");
    if (!cameras_) cameras_ = std::make_shared<NoCameraService>();
    if (!microphones_) microphones_ = std::make_shared<NoMicrophoneService>();
    mixer_ = std::make_shared<AudioMixer>(sink_->sampleRate(), sink_->channels());
    // A sink that fails to start is only logged; the context is still installed.
    if (!sink_->Start(mixer_)) Log::Error("The audio output {0} did not start", sink_->name());
    previous_ = g_current;
    g_current = this;
    systemId_ = runtime_.AddSystem(FramePhase::Input, [this] { Pump(); });
}

MediaContext::~MediaContext() {
    // The system's callback captures this, so it goes first. The runtime is held by reference and
    // must outlive the context.
    runtime_.RemoveSystem(systemId_);
    sink_->Stop();
    if (g_current == this) g_current = previous_;
}

MediaContext& MediaContext::Current() {
    if (!g_current) throw std::logic_error("No media context is installed");
    return *g_current;
}

bool MediaContext::HasCurrent() { return g_current != nullptr; }

void MediaContext::RegisterCameraTexture(std::weak_ptr<CameraTexture> texture) {
    cameraTextures_.push_back(std::move(texture));
}

void MediaContext::Pump() {
    // Each step has its own Guard, so an exception in one does not cost the others their turn.
    Guard("audio output", [&] { sink_->Pump(); });
    Guard("microphones", [&] { microphones_->Pump(); });
    std::erase_if(cameraTextures_, [](const std::weak_ptr<CameraTexture>& t) { return t.expired(); });
    // Walks a copy, because an Update that registers another texture would invalidate iterators
    // into cameraTextures_.
    auto textures = cameraTextures_;
    for (auto& weak : textures)
        if (auto texture = weak.lock()) Guard("camera texture", [&] { texture->Update(); });
}

}  // namespace Engine::Media
