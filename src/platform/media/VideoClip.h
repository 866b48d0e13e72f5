#pragma once
// A video file the app ships or has downloaded, with what a probe of it found (size, frame
// rate, frame count, length). A player given a clip decodes its file.

#include <memory>
#include <string>

#include "platform/media/IMediaCodecs.h"

namespace Engine::Media {

class VideoClip {
public:
    explicit VideoClip(std::string originalPath, VideoInfo info = {}) : path_(std::move(originalPath)), info_(info) {}

    // Probes the file with the installed codecs; null (and logged) when it is not a video.
    static std::shared_ptr<VideoClip> Load(const std::string& path);

    const std::string& originalPath() const { return path_; }
    const std::string& name() const { return path_; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    double frameRate() const { return info_.frameRate; }
    long long frameCount() const { return info_.frameCount; }
    double length() const { return info_.length; }
    const VideoInfo& info() const { return info_; }

private:
    std::string path_;
    VideoInfo info_;
};

using VideoClipPtr = std::shared_ptr<VideoClip>;

}  // namespace Engine::Media
