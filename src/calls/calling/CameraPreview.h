#pragma once
// The user's own camera as a small picture during the call: the permission and the device
// search, a 285 x 326 picture at 30 frames a second, flipping between the front and back
// cameras, and switching off (half a second after the camera-off button) and on again.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/RawImage.h"
#include "platform/media/CameraTexture.h"

class CameraPreview : public Engine::Component {
    ENGINE_TYPE("CameraPreview")
public:
    static constexpr int kWidth = 285;
    static constexpr int kHeight = 326;
    static constexpr int kFps = 30;
    static constexpr float kTurnOffDelay = 0.5f;

    // Shown in place of the picture when there is no front camera.
    Engine::Ref<Engine::GameObject> AvatarNull;
    Engine::Ref<UI::RawImage> rawImage;
    Engine::Ref<UI::AspectRatioFitter> aspectFitter;
    std::string frontCamName;
    std::string behindCamName;
    // The front camera is the one in use (or will be, when the camera comes on).
    bool camFrontOpen = true;
    // What the picture shows while no camera runs.
    Engine::TexturePtr idlePicture;

    const std::shared_ptr<Engine::Media::CameraTexture>& cameraTexture() const { return cameraTexture_; }

    // Whether the device has a second camera beside the front one to flip to.
    static bool HasSecondCamera();
    // Whether flipping makes sense: the camera may be used and there is a second one.
    static bool CanFlip();

    // The device search (once the camera may be used; nothing is asked for here).
    void Init();
    void Restart();
    // Starts the front camera (nothing in a voice call).
    void StartCamera();
    void FlipCamera();
    void TurnOnOffCamera(bool turnOff);
    void Stop();

private:
    Engine::IEnumerator IEInit();
    Engine::IEnumerator IEStartCamera();
    Engine::IEnumerator IEFlip();
    Engine::IEnumerator IETurnOnOff(bool turnOff);
    // Creates, starts and waits for a texture on the front or back camera, then shows it.
    Engine::IEnumerator IEPlay(bool front);
    // Whether the texture has its first frame (or has stopped, so none will come).
    static bool FirstFrameIn(const Engine::Media::CameraTexture& texture);
    void Apply();
    void ShowIdle();
    void FindDevices();
    // The frame with the picture in it, or nothing at all (a voice call, the camera off).
    void ShowBox(bool show);
    // The frame with the no-camera picture in it.
    void ShowPlaceholder();
    void Run(Engine::IEnumerator routine, Engine::Coroutine& slot);

    std::shared_ptr<Engine::Media::CameraTexture> cameraTexture_;
    Engine::Coroutine init_;
    Engine::Coroutine camera_;
};
