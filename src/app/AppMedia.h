#pragma once
// The media facilities the app starts with. Headless runs get the null sound sink on the frame
// clock and, with --fake-camera, the generated camera picture; the desktop gets its sound
// device, cameras and microphones (and the generated camera first with --fake-camera).
// Videos and sounds decode with FFmpeg in both.

#include <memory>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "platform/engine/Runtime.h"
#include "platform/media/MediaContext.h"

namespace Nocturo::App {

std::unique_ptr<Engine::Media::MediaContext> CreateAppMedia(Engine::Runtime& runtime, const AppOptions& options,
                                                            const AppPaths& paths);

}  // namespace Nocturo::App
