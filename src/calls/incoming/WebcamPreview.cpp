#include "calls/incoming/WebcamPreview.h"

#include "calls/CameraPermission.h"
#include "calls/CameraPicture.h"

#include "platform/engine/Log.h"
#include "platform/gui/RectTransform.h"
#include "ui/HUD.h"

void WebcamPreview::PlayWebCam(Engine::TaskScope& showing) {
    // A new call replaces the picture of the last one rather than opening the camera twice.
    Stop();
    showing.StartCoroutine(*this, IPlayWebCam());
    Engine::Ref<WebcamPreview> self(this);
    showing.Hold(
        [self] {
            if (self) self->Stop();
        },
        nullptr);
}

Engine::IEnumerator WebcamPreview::IPlayWebCam() {
    frontCamName.clear();
    for (const Engine::Media::WebCamDevice& device : Engine::Media::CameraTexture::devices()) {
        if (device.isFrontFacing) {
            frontCamName = device.name;
            break;
        }
    }
    HUD* hud = HUD::Instance();
    if (hud && hud->callType == CallType::voiceCall) co_return;
    // The camera never runs before the user has allowed it.
    if (frontCamName.empty() || !CameraPermission::Granted()) {
        if (AvatarNull) AvatarNull->SetActive(true);
        co_return;
    }
    if (AvatarNull) AvatarNull->SetActive(false);
    Engine::Rect area = UI::RectTransform::Of(gameObject())->rect();
    cameraTexture_ = Engine::Media::CameraTexture::Create(frontCamName, static_cast<int>(area.width),
                                                          static_cast<int>(area.height), kFrameRate);
    cameraTexture_->Play();
    co_await Engine::WaitUntil([this] { return HasFirstFrame(); });
    Apply();
}

bool WebcamPreview::HasFirstFrame() const {
    return cameraTexture_ && cameraTexture_->width() != kNoFrameSize && cameraTexture_->height() != kNoFrameSize;
}

void WebcamPreview::Apply() {
    if (!cameraTexture_) return;
    // The picture shows solid again after a stop made it transparent.
    if (rawImage) rawImage->SetColor(Engine::Color::white());
    CameraPicture::Show(*cameraTexture_, rawImage.Get(), aspectFitter.Get(), 1.f);
}

void WebcamPreview::Stop() {
    if (cameraTexture_ && cameraTexture_->isPlaying()) {
        Engine::Log::Info("1: Stopping camera");
        cameraTexture_->Stop();
    }
    // A stopped camera keeps its last frame: it must not stay frozen behind the next call.
    if (rawImage) rawImage->SetColor(Engine::Color(1, 1, 1, 0));
}
