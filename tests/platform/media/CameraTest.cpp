/*
 * Checks camera textures at three levels: over a simulated camera, over the real capture classes,
 * and inside the desktop context. The simulated camera draws its frame number into the picture, so
 * tests on the manual clock can count exactly how many pictures arrived. The ffmpeg stream
 * delivers in real time, so its test polls instead of ticking. A fixture test that wants the
 * simulated camera must call WithSimulatedCamera first, because that replaces the whole media
 * context.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "MediaTestSupport.h"
#include "platform/backend/headless/media/SimulatedCamera.h"
#include "platform/backend/sdl/media/DesktopMedia.h"
#include "platform/backend/sdl/media/FfmpegCameraStream.h"
#include "platform/backend/sdl/media/V4l2CameraService.h"
#include "platform/media/AudioSource.h"
#include "platform/media/CameraTexture.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::MediaFixture;

namespace {

constexpr double kCameraFrame = 1.0 / 30;

// Reads back the frame number the simulated camera writes along its bottom row.
long long PatternNumber(const Texture& texture) {
    // The row is split into 16 equal blocks, lowest bit at the left, and each is read at its
    // middle. At width 320 a block is 20 pixels, so bit 0 is read at x = 10 and bit 3 at x = 70.
    // Sixteen bits hold numbers up to 65535.
    const int block = texture.width() / 16;
    long long n = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (texture.GetPixel(bit * block + block / 2, texture.height() - 1).r > 0.5f) n |= 1LL << bit;
    return n;
}

class CameraTest : public MediaFixture {
protected:
    // The fixture's default context has no camera, so a new one is made with the option on.
    // Anything made from the old context should not be used after this.
    void WithSimulatedCamera() {
        HeadlessMediaOptions options;
        options.simulatedCamera = true;
        Recreate(options);
    }
};

TEST_F(CameraTest, TheSimulatedFrontCameraIsListed) {
    WithSimulatedCamera();
    auto devices = CameraTexture::devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, SimulatedCameraService::kDeviceName);
    EXPECT_TRUE(devices[0].isFrontFacing);
}

TEST_F(CameraTest, TheTextureIsSixteenSquareUntilTheFirstFrameThenTheRequestedSize) {
    WithSimulatedCamera();
    auto camera = CameraTexture::Create(SimulatedCameraService::kDeviceName, 285, 326, 30);
    EXPECT_EQ(camera->width(), 16);
    EXPECT_EQ(camera->height(), 16);
    camera->Play();
    EXPECT_TRUE(camera->isPlaying());
    EXPECT_EQ(camera->width(), 16);  // frames reach the texture in the frame loop, not in Play
    Tick(kCameraFrame);
    EXPECT_TRUE(camera->didUpdateThisFrame());
    EXPECT_EQ(camera->width(), 285);
    EXPECT_EQ(camera->height(), 326);
    // Four bytes a pixel: 285 * 326 * 4 = 371640.
    EXPECT_EQ(camera->texture()->pixels().size(), 285u * 326u * 4u);
    EXPECT_EQ(camera->videoRotationAngle(), 0);
    EXPECT_FALSE(camera->videoVerticallyMirrored());
}

TEST_F(CameraTest, ThePatternMovesAtTheRequestedFrameRate) {
    WithSimulatedCamera();
    auto camera = CameraTexture::Create(SimulatedCameraService::kDeviceName, 320, 240, 15);
    camera->Play();
    Tick(kCameraFrame);
    const long long first = PatternNumber(*camera->texture());
    // Plain auto makes a copy here, so later frames cannot change the picture it is compared with.
    const auto firstPixels = camera->texture()->pixels();
    // Thirty ticks of 1/30 s bring only 15 new pictures, so the number must rise by 15 and not by
    // 30.
    Tick(kCameraFrame, 30);  // one second of a 15 fps camera
    EXPECT_EQ(PatternNumber(*camera->texture()), first + 15);
    EXPECT_NE(camera->texture()->pixels(), firstPixels);
    // At 60 frames a second of the loop, every fourth frame brings a new picture.
    int updates = 0;
    // Eight ticks of 1/60 s at 15 pictures a second give 8 / 60 * 15 = 2 updates.
    for (int i = 0; i < 8; ++i) {
        Tick(1.0 / 60);
        updates += camera->didUpdateThisFrame() ? 1 : 0;
    }
    EXPECT_EQ(updates, 2);
}

TEST_F(CameraTest, StopKeepsTheLastPictureAndTakesNoMore) {
    WithSimulatedCamera();
    auto camera = CameraTexture::Create("", 64, 48, 30);  // "" is the default device
    camera->Play();
    Tick(kCameraFrame, 3);
    camera->Stop();
    EXPECT_FALSE(camera->isPlaying());
    // The revision changes when a new picture reaches the texture, so an equal value after five
    // more ticks shows that none was taken.
    const auto revision = camera->texture()->revision();
    Tick(kCameraFrame, 5);
    EXPECT_EQ(camera->texture()->revision(), revision);
    EXPECT_EQ(camera->width(), 64);
    camera->Play();  // a stopped camera starts again
    Tick(kCameraFrame);
    EXPECT_NE(camera->texture()->revision(), revision);
}

TEST_F(CameraTest, WithoutACameraTheListIsEmptyAndATextureStaysSixteenSquare) {
    ScopedLogCapture log;
    EXPECT_TRUE(CameraTexture::devices().empty());
    // The device name is empty, but there is no default to fall back on, so Play fails and logs an
    // error.
    auto camera = CameraTexture::Create("", 285, 326, 30);
    camera->Play();
    EXPECT_FALSE(camera->isPlaying());
    Tick(kCameraFrame, 5);
    EXPECT_EQ(camera->width(), 16);
    EXPECT_EQ(camera->height(), 16);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Cannot start camera"));
}

TEST_F(CameraTest, AnUnknownDeviceIsReportedAndNeverStarts) {
    WithSimulatedCamera();
    ScopedLogCapture log;
    auto camera = CameraTexture::Create("Rear Camera", 285, 326, 30);
    camera->Play();
    EXPECT_FALSE(camera->isPlaying());
    // The error has to name the device that was asked for.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Rear Camera"));
}

TEST_F(CameraTest, ACaptureDeviceDeliversDecodedPicturesOfItsOwnSize) {
    // libavdevice's lavfi input stands in for a webcam: same demuxer, decoder and scaler path.
    std::string error;
    auto stream =
        FfmpegCameraStream::Open("lavfi", "testsrc2=size=96x64:rate=30,realtime", CaptureRequest{285, 326, 30}, &error);
    ASSERT_TRUE(stream) << error;
    CameraFrame frame;
    int taken = 0;
    // Pictures arrive at the source's own pace, so this waits on the real clock. Each poll takes
    // at most one frame, so the count cannot jump past 3; three frames show that the stream keeps
    // going after the first.
    ASSERT_TRUE(MediaTest::WaitUntil([&] {
        if (stream->TakeFrame(frame)) ++taken;
        return taken == 3;
    }));
    EXPECT_EQ(frame.width, 96);  // the device's size, not the one asked for
    EXPECT_EQ(frame.height, 64);
    ASSERT_EQ(frame.rgba.size(), 96u * 64u * 4u);
    // Byte 3 is the alpha of the first pixel, which must be opaque.
    EXPECT_EQ(frame.rgba[3], 255);
}

TEST_F(CameraTest, AMissingCaptureDeviceGivesAReason) {
    std::string error;
    // Two different failures: a known input whose device is missing, where the reason names the
    // path, and an input name that is unknown, where some reason is enough.
    EXPECT_EQ(FfmpegCameraStream::Open("video4linux2", "/dev/no-such-camera", {}, &error), nullptr);
    EXPECT_NE(error.find("/dev/no-such-camera"), std::string::npos);
    EXPECT_EQ(FfmpegCameraStream::Open("no-such-input", "x", {}, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(CameraTest, AMachineWithoutVideoDevicesListsNoCamera) {
    // With a real device present the list need not be empty, so the test would prove nothing
    // there.
    if (std::filesystem::exists("/dev/video0")) GTEST_SKIP() << "this machine has a camera";
    V4l2CameraService cameras;
    EXPECT_TRUE(cameras.devices().empty());
    std::string error;
    EXPECT_EQ(cameras.Open("", 285, 326, 30, &error), nullptr);
    EXPECT_EQ(error, "there is no camera");
}

// The desktop context on a machine without sound: sources fall back to the clock's pace,
// and --fake-camera puts the simulated front camera first.
TEST(DesktopMediaTest, WithoutSoundOutputAndWithTheFakeCamera) {
    Log::SetStderrEnabled(false);
    // Names a driver SDL does not have, so sound output fails even on a machine that has it. It
    // must be set before the media context is created; the 1 replaces any value already set.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ManualClock clock;
    Runtime runtime(clock);
    {
        // The inner block destroys the media context and the log capture before the environment
        // and stderr logging are restored.
        ScopedLogCapture log;
        DesktopMediaOptions options;
        options.fakeCamera = true;
        auto media = CreateDesktopMedia(runtime, options);
        EXPECT_EQ(media->sink().name(), "null");
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "No sound output"));
        auto devices = CameraTexture::devices();
        // Real cameras may follow the simulated one, so only the first entry is checked, not the
        // count.
        ASSERT_FALSE(devices.empty());
        EXPECT_EQ(devices[0].name, SimulatedCameraService::kDeviceName);
        EXPECT_TRUE(devices[0].isFrontFacing);

        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        // One second of silence is longer than the 0.75 s played, so the clip cannot end before
        // the position is read.
        source->SetClip(AudioClip::Create("silence", 48000, 1, 48000));
        source->Play();
        for (int i = 0; i < 3; ++i) {
            clock.Advance(0.25);
            runtime.Tick();
        }
        EXPECT_NEAR(source->timeAsDouble(), 0.75, 1e-9);
    }
    unsetenv("SDL_AUDIODRIVER");
    Log::SetStderrEnabled(true);
}

}  // namespace
