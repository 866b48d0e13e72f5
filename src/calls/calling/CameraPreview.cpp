#include "calls/calling/CameraPreview.h"

#include "calls/CameraPicture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/IPermissionService.h"
#include "ui/HUD.h"

namespace {

bool CameraAllowed() {
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    return !permissions || permissions->HasPermission(Engine::System::kCameraPermission);
}

}  // namespace

void CameraPreview::Run(Engine::IEnumerator routine, Engine::Coroutine& slot) {
    if (slot) StopCoroutine(slot);
    slot = StartCoroutine(std::move(routine));
}

void CameraPreview::Init() { Run(IEInit(), init_); }

void CameraPreview::Restart() { Run(IEInit(), init_); }

Engine::IEnumerator CameraPreview::IEInit() {
    if (!rawImage) rawImage = GetComponent<UI::RawImage>();
    if (!aspectFitter) aspectFitter = GetComponent<UI::AspectRatioFitter>();
    if (!CameraAllowed()) {
        Engine::Service<Engine::System::IPermissionService>::Get().RequestPermission(Engine::System::kCameraPermission, {});
        co_await Engine::WaitUntil([] { return CameraAllowed(); });
    }
    frontCamName.clear();
    behindCamName.clear();
    for (const Engine::Media::WebCamDevice& device : Engine::Media::CameraTexture::devices()) {
        if (device.isFrontFacing) {
            if (frontCamName.empty()) frontCamName = device.name;
        } else if (behindCamName.empty()) {
            behindCamName = device.name;
        }
    }
}

void CameraPreview::StartCamera() { Run(IEStartCamera(), camera_); }

Engine::IEnumerator CameraPreview::IEStartCamera() {
    HUD* hud = HUD::Instance();
    if (hud && hud->callType == CallType::voiceCall) co_return;
    // The answer can come in the frame the device search is still waiting for the permission.
    if (init_.IsRunning()) co_await Engine::WaitUntil([this] { return !init_.IsRunning(); });
    if (frontCamName.empty()) {
        if (AvatarNull) AvatarNull->SetActive(true);
        co_return;
    }
    camFrontOpen = true;
    if (AvatarNull) AvatarNull->SetActive(false);
    co_await IEPlay(true);
}

void CameraPreview::FlipCamera() {
    if (!cameraTexture_) return;
    Run(IEFlip(), camera_);
}

Engine::IEnumerator CameraPreview::IEFlip() {
    if (!cameraTexture_) co_return;
    cameraTexture_->Stop();
    camFrontOpen = !camFrontOpen;
    co_await IEPlay(camFrontOpen);
}

void CameraPreview::TurnOnOffCamera(bool turnOff) { Run(IETurnOnOff(turnOff), camera_); }

Engine::IEnumerator CameraPreview::IETurnOnOff(bool turnOff) {
    if (turnOff) {
        co_await Engine::WaitForSecondsRealtime(kTurnOffDelay);
        if (cameraTexture_) cameraTexture_->Stop();
        ShowIdle();
        co_return;
    }
    co_await IEPlay(camFrontOpen);
}

Engine::IEnumerator CameraPreview::IEPlay(bool front) {
    if (cameraTexture_) cameraTexture_->Stop();
    cameraTexture_ = Engine::Media::CameraTexture::Create(front ? frontCamName : behindCamName, kWidth, kHeight, kFps);
    cameraTexture_->Play();
    if (!cameraTexture_->isPlaying()) {
        // The device would not open: the placeholder instead of a picture that never comes.
        if (AvatarNull) AvatarNull->SetActive(true);
        co_return;
    }
    // The wait holds no reference of its own (the condition only reads): a newer texture or a
    // stop ends it without showing this one.
    const Engine::Media::CameraTexture* started = cameraTexture_.get();
    co_await Engine::WaitUntil([this, started] { return cameraTexture_.get() != started || FirstFrameIn(*started); });
    if (cameraTexture_.get() == started && cameraTexture_->isPlaying()) Apply();
}

bool CameraPreview::FirstFrameIn(const Engine::Media::CameraTexture& texture) {
    return !texture.isPlaying() || (texture.width() != 16 && texture.height() != 16);
}

void CameraPreview::Apply() {
    if (cameraTexture_) CameraPicture::Show(*cameraTexture_, rawImage.Get(), aspectFitter.Get(), -1.f);
}

void CameraPreview::ShowIdle() {
    // A stopped camera would leave its last frame frozen in the picture.
    if (rawImage && idlePicture) rawImage->SetTexture(idlePicture);
}

void CameraPreview::Stop() {
    // A camera still on its way (waiting for the device search or its first frame) does not
    // come on after the call.
    if (camera_) StopCoroutine(camera_);
    camera_ = {};
    if (cameraTexture_ && cameraTexture_->isPlaying()) {
        Engine::Log::Info("1: stop preview camera");
        cameraTexture_->Stop();
    }
    ShowIdle();
}
