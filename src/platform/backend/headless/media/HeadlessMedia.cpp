/*
 * Fills a MediaSetup from the options and hands it to a new MediaContext, with the sink and the
 * simulated devices all timed by the runtime's clock.
 */
#include "platform/backend/headless/media/HeadlessMedia.h"

#include "platform/backend/headless/media/NullAudioSink.h"
#include "platform/backend/headless/media/SimulatedCamera.h"
#include "platform/backend/headless/media/SimulatedMicrophone.h"

namespace Engine::Media {

std::unique_ptr<MediaContext> CreateHeadlessMedia(Runtime& runtime, std::shared_ptr<IMediaCodecs> codecs,
                                                  const HeadlessMediaOptions& options) {
    MediaSetup setup;
    setup.codecs = std::move(codecs);
    setup.sink = std::make_unique<NullAudioSink>(runtime.clock(), options.sampleRate, options.channels);
    // simulatedBackCamera counts only together with simulatedCamera; without the latter, cameras
    // keeps its default. The nullptr means no other camera service is listed behind the simulated
    // one.
    if (options.simulatedCamera)
        setup.cameras = std::make_shared<SimulatedCameraService>(runtime.clock(), nullptr, options.simulatedBackCamera);
    if (options.simulatedMicrophone) setup.microphones = std::make_shared<SimulatedMicrophoneService>(runtime.clock());
    setup.deterministic = true;
    setup.recordingDirectory = options.recordingDirectory;
    return std::make_unique<MediaContext>(runtime, std::move(setup));
}

}  // namespace Engine::Media
