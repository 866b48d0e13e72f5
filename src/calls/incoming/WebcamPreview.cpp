#include "calls/incoming/WebcamPreview.h"

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "ui/HUD.h"

void WebcamPreview::PlayWebCam() {
    // A new call replaces the picture of the last one rather than opening the camera twice.
    if (playing) StopCoroutine(playing);
    Stop();
    playing = StartCoroutine(IPlayWebCam());
}

Engine::IEnumerator WebcamPreview::IPlayWebCam() {
    frontCamName.clear();
    for (const Engine::WebCamDevice& device : Engine::CameraTexture::devices()) {
        if (device.isFrontFacing) {
            frontCamName = device.name;
            break;
        }
    }
    HUD* hud = HUD::Instance();
    if (hud && hud->callType == CallType::voiceCall) co_return;
    if (frontCamName.empty()) {
        if (AvatarNull) AvatarNull->SetActive(true);
        co_return;
    }
    if (AvatarNull) AvatarNull->SetActive(false);
    Engine::Rect area = UI::RectTransform::Of(gameObject())->rect();
    cameraTexture_ = Engine::CameraTexture::Create(frontCamName, static_cast<int>(area.width),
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
    int angle = cameraTexture_->videoRotationAngle();
    if (rawImage) {
        rawImage->SetTexture(cameraTexture_->texture());
        rawImage->SetColor(Engine::Color::white());
        rawImage->SetMaterialFloat("_Rotation", static_cast<float>(angle) * Engine::Mathf::PI / 180.f);
        rawImage->SetMaterialFloat("_Scale", cameraTexture_->videoVerticallyMirrored() ? 1.f : -1.f);
    }
    if (aspectFitter) {
        float width = static_cast<float>(cameraTexture_->width());
        float height = static_cast<float>(cameraTexture_->height());
        aspectFitter->aspectRatio = (angle == 90 || angle == 270) ? height / width : width / height;
        aspectFitter->Apply();
    }
}

void WebcamPreview::Stop() {
    if (cameraTexture_ && cameraTexture_->isPlaying()) {
        Engine::Log::Info("1: Stopping camera");
        cameraTexture_->Stop();
    }
    // A stopped camera keeps its last frame: it must not stay frozen behind the next call.
    if (rawImage) rawImage->SetColor(Engine::Color(1, 1, 1, 0));
}
