#pragma once
// A live camera picture in a texture: a device, a requested size and frame rate, play and
// stop. Until the first frame arrives the texture is 16 x 16, which callers wait on. The
// media context copies new frames in once per frame, on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/media/ICameraService.h"

namespace Engine::Media {

class CameraTexture : public std::enable_shared_from_this<CameraTexture> {
public:
    static std::shared_ptr<CameraTexture> Create(std::string deviceName, int requestedWidth, int requestedHeight,
                                                 int requestedFPS);
    ~CameraTexture();

    static std::vector<WebCamDevice> devices();

    void Play();
    void Stop();
    bool isPlaying() const { return stream_ != nullptr; }
    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const TexturePtr& texture() const { return texture_; }
    const std::string& deviceName() const { return deviceName_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int requestedFPS() const { return requestedFPS_; }
    int videoRotationAngle() const { return rotation_; }
    bool videoVerticallyMirrored() const { return mirrored_; }
    // Whether a new frame arrived in this frame.
    bool didUpdateThisFrame() const { return updatedThisFrame_; }

    // Called by the media context once per frame.
    void Update();

    CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS);

private:
    std::string deviceName_;
    int requestedWidth_;
    int requestedHeight_;
    int requestedFPS_;
    TexturePtr texture_;
    std::unique_ptr<ICameraStream> stream_;
    CameraFrame frame_;
    int rotation_ = 0;
    bool mirrored_ = false;
    bool updatedThisFrame_ = false;
    bool registered_ = false;
};

using CameraTexturePtr = std::shared_ptr<CameraTexture>;

}  // namespace Engine::Media
