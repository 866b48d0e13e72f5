#pragma once
// libavdevice (the capture inputs: V4L2 webcams), loaded the first time a camera is looked
// for rather than at start-up: it brings dozens of libraries of its own that nothing before
// the first camera needs.

struct AVInputFormat;
struct AVDeviceInfoList;
struct AVDictionary;

namespace Engine::Media::ffmpeg {

struct AvDevice {
    int (*listInputSources)(const AVInputFormat*, const char*, AVDictionary*, AVDeviceInfoList**) = nullptr;
    void (*freeListDevices)(AVDeviceInfoList**) = nullptr;
};

// The loaded library with its capture inputs registered, or null (logged once) when it is not
// installed.
const AvDevice* LoadAvDevice();

}  // namespace Engine::Media::ffmpeg
