// The desktop's sound output and capture, run on SDL's "disk" audio driver: the output is
// written to a file and the capture reads one, at full speed, so what the device was really
// given and what it really delivered can be compared sample by sample.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "MediaTestSupport.h"
#include "platform/backend/headless/media/NullAudioSink.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/media/SdlAudioSink.h"
#include "platform/backend/sdl/media/SdlMicrophoneService.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Microphone.h"

using namespace Engine;
using namespace Engine::Media;

namespace {

// Reads a file of bare floats in the machine's own byte order. Bytes that do not fill a whole
// float at the end are dropped, so 10 bytes give 2 values, and a file that cannot be opened gives
// none.
std::vector<float> ReadFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> values(bytes.size() / sizeof(float));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(float));
    return values;
}

// Writes the samples with no header, as the disk driver reads them. The stream closes on return,
// so the file is complete before a capture device opens it.
void WriteFloats(const std::string& path, const std::vector<float>& values) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size() * sizeof(float)));
}

// Holds a runtime on a manual clock and the files behind SDL's disk driver. Each test builds its
// own context through MakeContext, since they differ in sink and microphone service.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderrEnabled(false);
        dir = MediaTest::TempDir();
        outputFile = dir + "/out.raw";
        inputFile = dir + "/in.raw";
        // The variables must be set before a test opens an audio device, because SDL reads them
        // while opening. The delay is in milliseconds and replaces the wait for a buffer's real
        // duration.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        setenv("SDL_DISKAUDIOFILE", outputFile.c_str(), 1);
        setenv("SDL_DISKAUDIOFILEIN", inputFile.c_str(), 1);
        runtime = std::make_unique<Runtime>(clock);
    }
    void TearDown() override {
        // The context was built on the runtime, so it has to go first; the files are removed only
        // once both are gone.
        media.reset();
        runtime.reset();
        std::filesystem::remove_all(dir);
        Log::SetStderrEnabled(true);
    }
    // The sink's ownership passes to the context. Tests that only play sound leave the microphone
    // service null.
    void MakeContext(std::unique_ptr<IAudioSink> sink, std::shared_ptr<IMicrophoneService> microphones = nullptr) {
        MediaSetup setup;
        setup.codecs = CreateFfmpegCodecs();
        setup.sink = std::move(sink);
        setup.microphones = std::move(microphones);
        media = std::make_unique<MediaContext>(*runtime, std::move(setup));
    }

    std::string dir, outputFile, inputFile;
    ManualClock clock;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<MediaContext> media;
};

TEST_F(SdlAudioTest, TheDeviceIsGivenTheMixAndTheSourceTimeIsWhatWasPlayed) {
    auto sink = std::make_unique<SdlAudioSink>(48000, 2, 512);
    std::string error;
    ASSERT_TRUE(sink->Open(&error)) << error;
    // The context takes over the sink below, so this pointer may be used only until media is
    // reset.
    auto* rawSink = sink.get();
    MakeContext(std::move(sink));
    EXPECT_EQ(media->mixer().sampleRate(), rawSink->sampleRate());

    // A stereo ramp, so any lost, repeated or swapped frame shows.
    const int frames = 12000;
    // Left rises from 0 towards 1 and right mirrors it below zero: frame 6000 holds 0.5 and -0.5.
    // Swapped channels would show as a change of sign.
    std::vector<float> samples(frames * 2);
    for (int i = 0; i < frames; ++i) {
        samples[2 * i] = static_cast<float>(i) / frames;
        samples[2 * i + 1] = -static_cast<float>(i) / frames;
    }
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("ramp", samples, 2, 48000));
    source->Play();
    // The manual clock never moves: only the device's pulls advance the source.
    ASSERT_TRUE(MediaTest::WaitUntil([&] { return !source->isPlaying(); }));
    // 12000 frames at 48000 Hz are 0.25 s.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_EQ(source->timeSamples(), frames);
    media.reset();  // closes the device, which flushes the file

    auto written = ReadFloats(outputFile);
    ASSERT_GE(written.size(), samples.size());
    // The device may have been given silence before Play; the ramp follows unbroken.
    size_t firstSound = 0;
    // Steps by two values, one stereo frame, so firstSound always stands on a left sample. Both
    // channels must be zero for a frame to count as silence.
    while (firstSound + 1 < written.size() && written[firstSound] == 0.0f && written[firstSound + 1] == 0.0f)
        firstSound += 2;
    // At least one silent frame must have been passed, the ramp's own first; without it the
    // subtraction below would wrap around.
    ASSERT_GE(firstSound, 2u);
    const size_t start = firstSound - 2;  // the ramp's first frame is itself silent
    ASSERT_LE(start + samples.size(), written.size());
    for (int i = 0; i < frames; ++i) {
        ASSERT_FLOAT_EQ(written[start + 2 * i], samples[2 * i]) << "frame " << i;
        ASSERT_FLOAT_EQ(written[start + 2 * i + 1], samples[2 * i + 1]) << "frame " << i;
    }
    // After the ramp only silence may follow, which shows that the end of the clip was not played
    // twice.
    for (size_t i = start + samples.size(); i < written.size(); ++i) ASSERT_EQ(written[i], 0.0f);
}

TEST_F(SdlAudioTest, TheMicrophoneRecordsWhatTheDeviceDelivers) {
    const int rate = 16000;
    // Two seconds of input for a clip of one second, so the clip fills before the input runs out.
    std::vector<float> heard(rate * 2);
    for (size_t i = 0; i < heard.size(); ++i) heard[i] = static_cast<float>(i % 1000) / 1000.0f;
    WriteFloats(inputFile, heard);
    // Playback goes to a null sink here, so only the capture uses the SDL device.
    MakeContext(std::make_unique<NullAudioSink>(clock), std::make_shared<SdlMicrophoneService>());

    auto names = Microphone::devices();
    ASSERT_FALSE(names.empty());
    auto clip = Microphone::Start("", false, 1, rate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), rate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), rate);
    // The clock is not ticked; the device's deliveries alone fill the clip, and a full clip ends
    // the recording by itself.
    ASSERT_TRUE(MediaTest::WaitUntil([&] { return !Microphone::IsRecording(""); }));
    EXPECT_EQ(Microphone::GetPosition(""), rate);  // a full clip that does not loop stays at its end
    std::vector<float> recorded(rate);
    ASSERT_TRUE(clip->GetData(recorded, 0));
    for (int i = 0; i < rate; ++i) ASSERT_FLOAT_EQ(recorded[i], heard[i]) << "sample " << i;
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(SdlAudioTest, ALoopingRecordingWrapsUntilItIsEnded) {
    const int rate = 8000;
    // 24000 samples go into a clip of 8000, enough to pass its end more than once.
    std::vector<float> heard(rate * 3, 0.5f);
    WriteFloats(inputFile, heard);
    MakeContext(std::make_unique<NullAudioSink>(clock), std::make_shared<SdlMicrophoneService>());
    auto& microphones = media->microphones();
    auto clip = microphones.Start("", true, 1, rate);
    ASSERT_TRUE(clip);
    int last = 0;
    bool wrapped = false;
    // A position below the previous one, say 300 after 7600, can only mean that the recording went
    // round. The result is kept in wrapped because later polls would see the position rise again.
    ASSERT_TRUE(MediaTest::WaitUntil([&] {
        int position = microphones.GetPosition("");
        wrapped = wrapped || position < last;
        last = position;
        return wrapped;
    }));
    EXPECT_TRUE(microphones.IsRecording(""));
    microphones.End("");
    EXPECT_FALSE(microphones.IsRecording(""));
}

TEST_F(SdlAudioTest, BadRequestsAreRefused) {
    // SetUp only names the input file. It is created here so that the refusals come from the
    // requests and not from a missing file.
    WriteFloats(inputFile, std::vector<float>(100, 0.0f));
    MakeContext(std::make_unique<NullAudioSink>(clock), std::make_shared<SdlMicrophoneService>());
    auto& microphones = media->microphones();
    EXPECT_EQ(microphones.Start("No Such Microphone", true, 1, 48000), nullptr);
    EXPECT_EQ(microphones.Start("", true, 0, 48000), nullptr);
    EXPECT_EQ(microphones.Start("", true, 1, 0), nullptr);
    // The length limit is tested through the static interface, while the requests above go
    // straight to the service.
    EXPECT_EQ(Microphone::Start("", true, Microphone::kMaxLengthSec + 1, 48000), nullptr);
    EXPECT_FALSE(microphones.IsRecording(""));
    EXPECT_EQ(microphones.GetPosition(""), 0);
}

}  // namespace
