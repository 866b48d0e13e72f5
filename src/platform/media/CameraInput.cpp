/*
 * Hands pictures to a recorder at the recorder's own size, each stamped when it is committed. With
 * a source texture, a render-phase system calls CommitFrame; otherwise the owner does. Matching
 * pictures pass straight through, others are scaled by picking single source pixels into a reused
 * buffer.
 */
#include "platform/media/CameraInput.h"

#include <cstring>

#include "platform/engine/Runtime.h"

namespace Engine::Media {

CameraInput::CameraInput(std::shared_ptr<IMediaRecorder> recorder, RealtimeClock clock, TexturePtr source)
    : recorder_(std::move(recorder)), clock_(clock), source_(std::move(source)) {
    // The callback captures this, so Dispose must remove the system before the object goes away.
    if (source_ && recorder_ && Runtime::HasCurrent())
        systemId_ = Runtime::Current().AddSystem(FramePhase::Render, [this] { CommitFrame(*source_); });
}

CameraInput::~CameraInput() { Dispose(); }

void CameraInput::Dispose() {
    if (systemId_ && Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId_);
    // Zero means nothing is registered, which lets the destructor call Dispose again after an
    // explicit call.
    systemId_ = 0;
    recorder_.reset();
}

void CameraInput::CommitFrame(const Texture& picture) {
    if (!recorder_ || picture.width() <= 0 || picture.height() <= 0) return;
    const int w = recorder_->settings().width;
    const int h = recorder_->settings().height;
    // Taken before scaling, so the time spent scaling does not shift the stamp.
    const long long stamp = clock_.timestamp();
    if (picture.width() == w && picture.height() == h) {
        recorder_->CommitFrame(picture.pixels().data(), w, h, stamp);
        return;
    }
    scaled_.resize(static_cast<size_t>(w) * h * 4);
    const auto& src = picture.pixels();
    // The source column of each output column, worked out once a picture, not once a pixel.
    columns_.resize(static_cast<size_t>(w));
    // For a 1920-wide picture and w = 1280, x = 1279 gives column 1918.
    for (int x = 0; x < w; ++x)
        columns_[static_cast<size_t>(x)] = static_cast<int>(static_cast<long long>(x) * picture.width() / w);
    for (int y = 0; y < h; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * picture.height() / h);
        const uint8_t* row = &src[static_cast<size_t>(sy) * picture.width() * 4];
        uint8_t* out = &scaled_[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) std::memcpy(out + x * 4, row + columns_[static_cast<size_t>(x)] * 4, 4);
    }
    recorder_->CommitFrame(scaled_.data(), w, h, stamp);
}

}  // namespace Engine::Media
