/*
 * Builds the media context of a run and hands its ownership to the caller: the headless flag picks
 * the factory, and the camera and recording choices are copied into that factory's options.
 */
#include "app/AppMedia.h"

#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/DesktopMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"

namespace Nocturo::App {

std::unique_ptr<Engine::Media::MediaContext> CreateAppMedia(Engine::Runtime& runtime, const AppOptions& options,
                                                            const AppPaths& paths) {
    // Recorded calls live in the data folder with the rest of the user's files.
    const std::string& recordings = paths.dataDir;
    // Only the headless factory is handed its FFmpeg codecs here; the desktop one takes just the
    // runtime and its options.
    if (options.headless) {
        Engine::Media::HeadlessMediaOptions headless;
        headless.simulatedCamera = options.fakeCamera;
        headless.recordingDirectory = recordings;
        return Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs(), headless);
    }
    Engine::Media::DesktopMediaOptions desktop;
    desktop.fakeCamera = options.fakeCamera;
    desktop.recordingDirectory = recordings;
    return Engine::Media::CreateDesktopMedia(runtime, desktop);
}

}  // namespace Nocturo::App
