#include "app/AppMedia.h"

#include <string>

#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/headless/media/NullAudioSink.h"
#include "platform/backend/headless/media/SimulatedCamera.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/media/SdlAudioSink.h"
#include "platform/backend/sdl/media/SdlMicrophoneService.h"
#include "platform/engine/Log.h"

namespace Nocturo::App {

std::unique_ptr<Engine::MediaContext> CreateAppMedia(Engine::Runtime& runtime, const AppOptions& options,
                                                     const AppPaths& paths) {
    // Recorded calls live in the data folder with the rest of the user's files.
    const std::string& recordings = paths.dataDir;
    if (options.headless) {
        Engine::HeadlessMediaOptions headless;
        headless.simulatedCamera = options.fakeCamera;
        headless.recordingDirectory = recordings;
        return Engine::CreateHeadlessMedia(runtime, Engine::CreateFfmpegCodecs(), headless);
    }
    Engine::MediaSetup setup;
    setup.codecs = Engine::CreateFfmpegCodecs();
    auto device = std::make_unique<Engine::SdlAudioSink>();
    std::string error;
    if (device->Open(&error)) {
        setup.sink = std::move(device);
    } else {
        // A desktop without a sound device still runs, silently, at the pace of the clock.
        Engine::Log::Warning("No sound device ({0}); running silent", error);
        setup.sink = std::make_unique<Engine::NullAudioSink>(runtime.clock());
    }
    setup.microphones = std::make_shared<Engine::SdlMicrophoneService>();
    if (options.fakeCamera) setup.cameras = std::make_shared<Engine::SimulatedCameraService>(runtime.clock());
    setup.recordingDirectory = recordings;
    return std::make_unique<Engine::MediaContext>(runtime, std::move(setup));
}

}  // namespace Nocturo::App
