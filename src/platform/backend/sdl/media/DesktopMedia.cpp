/*
 * Assembles the parts of a desktop media context and moves them into it. Each part is chosen here
 * once, and a sound device that does not open is replaced rather than reported as a failure, so
 * the caller gets a context either way.
 */
#include "platform/backend/sdl/media/DesktopMedia.h"

#include "platform/backend/headless/media/NullAudioSink.h"
#include "platform/backend/headless/media/SimulatedCamera.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/media/SdlAudioSink.h"
#include "platform/backend/sdl/media/SdlMicrophoneService.h"
#include "platform/backend/sdl/media/V4l2CameraService.h"
#include "platform/engine/Log.h"

namespace Engine::Media {

std::unique_ptr<MediaContext> CreateDesktopMedia(Runtime& runtime, const DesktopMediaOptions& options) {
    MediaSetup setup;
    setup.codecs = CreateFfmpegCodecs();
    auto device = std::make_unique<SdlAudioSink>(options.sampleRate, options.channels);
    std::string error;
    // The sink is handed over only once it is open; otherwise it is destroyed on return and the
    // error text goes into the warning.
    if (device->Open(&error)) {
        setup.sink = std::move(device);
    } else {
        Log::Warning("No sound output ({0}); sounds play silently on the clock", error);
        setup.sink = std::make_unique<NullAudioSink>(runtime.clock(), options.sampleRate, options.channels);
    }
    std::shared_ptr<ICameraService> cameras = std::make_shared<V4l2CameraService>();
    // The simulated service receives the V4L2 service as its second argument, so the real cameras
    // are passed on to it and not dropped.
    if (options.fakeCamera) cameras = std::make_shared<SimulatedCameraService>(runtime.clock(), cameras);
    setup.cameras = std::move(cameras);
    setup.microphones = std::make_shared<SdlMicrophoneService>();
    setup.recordingDirectory = options.recordingDirectory;
    return std::make_unique<MediaContext>(runtime, std::move(setup));
}

}  // namespace Engine::Media
