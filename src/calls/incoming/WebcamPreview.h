#pragma once
// The user's own front camera, full screen behind a skin whose row shows it while a video
// call rings; a placeholder picture stands in when the device has no front camera.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TaskScope.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/RawImage.h"
#include "platform/media/CameraTexture.h"

class WebcamPreview : public Engine::Component {
    ENGINE_TYPE("WebcamPreview")
public:
    static constexpr int kFrameRate = 30;
    // The size of a camera texture before its first frame.
    static constexpr int kNoFrameSize = 16;

    Engine::Ref<Engine::GameObject> AvatarNull;
    Engine::Ref<UI::RawImage> rawImage;
    Engine::Ref<UI::AspectRatioFitter> aspectFitter;
    std::string frontCamName;

    const Engine::Media::CameraTexturePtr& cameraTexture() const { return cameraTexture_; }

    // Starts the front camera for one showing of the ringing screen: the showing's end stops it.
    void PlayWebCam(Engine::TaskScope& showing);
    void Stop();
    bool IsPlaying() const { return cameraTexture_ && cameraTexture_->isPlaying(); }

private:
    Engine::IEnumerator IPlayWebCam();
    bool HasFirstFrame() const;
    void Apply();

    Engine::Media::CameraTexturePtr cameraTexture_;
};
