#pragma once
// Feeds a recorder with pictures: either the frames given to CommitFrame, or, with a source
// texture, that texture once per frame after rendering. Pictures of another size are scaled
// to the recorder's size. Stamps come from the recording's shared clock.

#include <memory>
#include <vector>

#include "platform/engine/Texture.h"
#include "platform/media/IMediaCodecs.h"
#include "platform/media/RealtimeClock.h"

namespace Engine::Media {

class CameraInput {
public:
    CameraInput(std::shared_ptr<IMediaRecorder> recorder, RealtimeClock clock, TexturePtr source = nullptr);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    void CommitFrame(const Texture& picture);
    // Stops feeding the recorder; later commits are ignored.
    void Dispose();

private:
    std::shared_ptr<IMediaRecorder> recorder_;
    RealtimeClock clock_;
    TexturePtr source_;
    int systemId_ = 0;
    std::vector<uint8_t> scaled_;
    std::vector<int> columns_;
};

}  // namespace Engine::Media
