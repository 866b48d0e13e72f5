/*
 * Lists the machine's cameras under names fit to show and opens one by that name or by its path.
 * The listing fills paths_, which Open searches to turn a name back into a device path, so names
 * must be distinct. Without libavdevice or its input format the list is simply empty.
 */
#include "platform/backend/sdl/media/V4l2CameraService.h"

#include "platform/backend/sdl/media/AvDevice.h"
#include "platform/backend/sdl/media/FfmpegCameraStream.h"
#include "platform/backend/sdl/media/FfmpegCommon.h"

extern "C" {
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
}

namespace Engine::Media {

namespace {
constexpr const char* kInput = "video4linux2";
}

std::vector<WebCamDevice> V4l2CameraService::devices() {
    ffmpeg::InitializeOnce();
    std::vector<WebCamDevice> list;
    paths_.clear();
    const ffmpeg::AvDevice* av = ffmpeg::LoadAvDevice();
    if (!av) return list;
    const AVInputFormat* input = av_find_input_format(kInput);
    if (!input) return list;
    AVDeviceInfoList* found = nullptr;
    if (av->listInputSources(input, nullptr, nullptr, &found) < 0 || !found) {
        av->freeListDevices(&found);
        return list;
    }
    for (int i = 0; i < found->nb_devices; ++i) {
        const AVDeviceInfo* info = found->devices[i];
        if (!info || !info->device_name) continue;
        std::string path = info->device_name;
        // A missing or empty description falls back to the path. The strings are copied, as the
        // originals go when the list is freed.
        std::string name = info->device_description && *info->device_description ? info->device_description : path;
        // Two cameras of one model share a description; the path tells them apart.
        for (auto& known : paths_)
            if (known.first == name) name += " (" + path + ")";
        paths_.emplace_back(name, path);
        list.push_back({name, true});
    }
    av->freeListDevices(&found);
    return list;
}

std::unique_ptr<ICameraStream> V4l2CameraService::Open(const std::string& device, int width, int height, int fps,
                                                       std::string* error) {
    // Lets Open work without an earlier call to devices.
    if (paths_.empty()) devices();
    std::string path;
    // The default camera is the first one; a device is named by its shown name or its path.
    for (auto& [name, known] : paths_)
        if (path.empty() && (device.empty() || device == name || device == known)) path = known;
    // An empty path means that nothing matched, or that there was nothing to search.
    if (path.empty()) {
        if (error) *error = device.empty() ? "there is no camera" : "unknown camera " + device;
        return nullptr;
    }
    return FfmpegCameraStream::Open(kInput, path, CaptureRequest{width, height, fps}, error);
}

}  // namespace Engine::Media
