#include "calls/calling/CameraPreview.h"

#include "calls/CameraPermission.h"
#include "calls/CameraPicture.h"
#include "platform/engine/Log.h"
#include "platform/gui/Image.h"
#include "ui/HUD.h"

namespace {

bool CameraAllowed() { return CameraPermission::Granted(); }

bool VoiceCall() {
    HUD* hud = HUD::Instance();
    return hud && hud->callType == CallType::voiceCall;
}

}  // namespace

bool CameraPreview::HasSecondCamera() {
    bool front = false, other = false;
    for (const Engine::Media::WebCamDevice& device : Engine::Media::CameraTexture::devices()) {
        if (device.isFrontFacing) front = true;
        else other = true;
    }
    return front && other;
}

bool CameraPreview::CanFlip() { return CameraAllowed() && HasSecondCamera(); }

void CameraPreview::Run(Engine::IEnumerator routine, Engine::Coroutine& slot) {
    if (slot) StopCoroutine(slot);
    slot = StartCoroutine(std::move(routine));
}

void CameraPreview::Init() { Run(IEInit(), init_); }

void CameraPreview::Restart() { Run(IEInit(), init_); }

Engine::IEnumerator CameraPreview::IEInit() {
    if (!rawImage) rawImage = GetComponent<UI::RawImage>();
    if (!aspectFitter) aspectFitter = GetComponent<UI::AspectRatioFitter>();
    // The call asks for the camera itself, and only a video call does: the device search
    // waits for the permission without asking, and is done again once the camera starts.
    if (!CameraAllowed()) co_return;
    FindDevices();
}

void CameraPreview::FindDevices() {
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
    // A voice call shows no camera box at all.
    if (VoiceCall()) {
        ShowBox(false);
        co_return;
    }
    // Without the camera (refused, or no front camera) the placeholder fills the box.
    if (!CameraAllowed()) {
        ShowPlaceholder();
        co_return;
    }
    if (frontCamName.empty()) FindDevices();
    if (frontCamName.empty()) {
        ShowPlaceholder();
        co_return;
    }
    camFrontOpen = true;
    ShowBox(true);
    if (AvatarNull) AvatarNull->SetActive(false);
    co_await IEPlay(true);
}

void CameraPreview::ShowBox(bool show) {
    if (auto* frame = GetComponent<UI::Image>()) frame->SetEnabled(show);
    if (rawImage) rawImage->gameObject()->SetActive(show);
    if (!show && AvatarNull) AvatarNull->SetActive(false);
}

void CameraPreview::ShowPlaceholder() {
    ShowBox(true);
    if (rawImage) rawImage->gameObject()->SetActive(false);
    if (AvatarNull) AvatarNull->SetActive(true);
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
        // The camera is off: no box stays behind with nothing in it.
        ShowBox(false);
        co_return;
    }
    if (!CameraAllowed()) {
        ShowPlaceholder();
        co_return;
    }
    if (frontCamName.empty() && behindCamName.empty()) FindDevices();
    const std::string& device = camFrontOpen ? frontCamName : behindCamName;
    if (device.empty()) {
        ShowPlaceholder();
        co_return;
    }
    ShowBox(true);
    if (AvatarNull) AvatarNull->SetActive(false);
    co_await IEPlay(camFrontOpen);
}

Engine::IEnumerator CameraPreview::IEPlay(bool front) {
    if (cameraTexture_) cameraTexture_->Stop();
    cameraTexture_ = Engine::Media::CameraTexture::Create(front ? frontCamName : behindCamName, kWidth, kHeight, kFps);
    cameraTexture_->Play();
    if (!cameraTexture_->isPlaying()) {
        // The device would not open: the placeholder instead of a picture that never comes.
        ShowPlaceholder();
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
