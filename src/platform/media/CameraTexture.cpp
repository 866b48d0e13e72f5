/*
 * Keeps one texture object while a camera stream changes its pixels. Play opens the stream and
 * registers with the media context, whose pump then calls Update to take the newest frame and swap
 * it in. Stop drops the stream but leaves the last picture in the texture, and a later Play opens
 * a new stream.
 */
#include "platform/media/CameraTexture.h"

#include "platform/engine/Log.h"
#include "platform/media/MediaContext.h"

namespace Engine::Media {

namespace {
constexpr int kPlaceholderSize = 16;
}

CameraTexture::CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS),
      texture_(std::make_shared<Texture>(kPlaceholderSize, kPlaceholderSize)) {
    texture_->SetName("CameraTexture " + deviceName_);
}

std::shared_ptr<CameraTexture> CameraTexture::Create(std::string deviceName, int requestedWidth, int requestedHeight,
                                                     int requestedFPS) {
    return std::make_shared<CameraTexture>(std::move(deviceName), requestedWidth, requestedHeight, requestedFPS);
}

CameraTexture::~CameraTexture() = default;

std::vector<WebCamDevice> CameraTexture::devices() {
    if (!MediaContext::HasCurrent()) return {};
    return MediaContext::Current().cameras().devices();
}

void CameraTexture::Play() {
    if (stream_) return;
    if (!MediaContext::HasCurrent()) {
        Log::Error("No media context: camera {0} cannot start", deviceName_);
        return;
    }
    auto& context = MediaContext::Current();
    std::string error;
    stream_ = context.cameras().Open(deviceName_, requestedWidth_, requestedHeight_, requestedFPS_, &error);
    // On failure stream_ stays null, so isPlaying() is false and Play can be tried again.
    if (!stream_) {
        Log::Error("Cannot start camera {0}: {1}", deviceName_, error);
        return;
    }
    rotation_ = stream_->rotationAngle();
    mirrored_ = stream_->verticallyMirrored();
    // Registration outlives Stop. A second entry would run Update twice a frame, and the second
    // run would clear updatedThisFrame_ before callers saw it.
    if (!registered_) {
        context.RegisterCameraTexture(weak_from_this());
        registered_ = true;
    }
}

void CameraTexture::Stop() {
    stream_.reset();
    updatedThisFrame_ = false;
}

void CameraTexture::Update() {
    updatedThisFrame_ = false;
    if (!stream_ || !stream_->TakeFrame(frame_)) return;
    // Drops a frame whose buffer is not exactly four bytes per pixel; 640 x 480 must hold
    // 1,228,800 bytes.
    if (frame_.width <= 0 || frame_.height <= 0 ||
        frame_.rgba.size() != static_cast<size_t>(frame_.width) * frame_.height * 4)
        return;
    // Resized before the swap, so the texture's size agrees with the pixels it receives.
    if (texture_->width() != frame_.width || texture_->height() != frame_.height)
        texture_->Resize(frame_.width, frame_.height);
    // Swapping keeps both buffers allocated: the stream writes the next frame into the old one.
    texture_->MutablePixels().swap(frame_.rgba);
    updatedThisFrame_ = true;
}

}  // namespace Engine::Media
