#pragma once
// Shared set-up of the media tests: a manual clock, a frame loop, the headless media context
// with FFmpeg's codecs, and fixture files made with the ffmpeg command line tool.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/engine/Engine.h"

namespace MediaTest {

// Runs a shell command and returns its standard output; fails the test on a non-zero exit.
std::string Run(const std::string& command);

// A fixture file generated once per build under the build folder. `ffmpegArgs` are the
// arguments between "ffmpeg -y" and the output file. Safe when tests run in parallel.
std::string Fixture(const std::string& fileName, const std::string& ffmpegArgs);

// The 64 x 64, 30 fps, 150-frame H.264 clip (key frame every 30, B-frames) whose frames carry
// their number: the left half's grey level is number mod 16, the right half's number / 16.
// It has a 440 Hz AAC track.
std::string NumberedClip();
// Reads the frame number back from a picture of that clip, at any size.
int FrameNumberIn(const Engine::Texture& texture);

// Waits for a state that another thread (a device, a worker) reaches, never for a time: false
// when it is not reached within a generous limit.
bool WaitUntil(const std::function<bool()>& condition);

// A temporary folder of the test's own.
std::string TempDir();

class MediaFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Advances the clock by dt and runs one frame, `frames` times.
    void Tick(double dt, int frames = 1);
    void Recreate(const Engine::Media::HeadlessMediaOptions& options);

    Engine::ManualClock clock;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::Media::MediaContext> media;
};

}  // namespace MediaTest
