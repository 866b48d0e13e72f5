/*
 * Drives the static Microphone interface against the simulated microphone, which hears a 440 Hz
 * tone of amplitude 0.5. Time moves only through Tick, so each expected position is elapsed
 * seconds times the sample rate, wrapped at the clip length for a looping recording and held at it
 * for a one-shot one. The tests start a recording, advance the clock, then compare position and
 * samples. The empty device name picks the default microphone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "MediaTestSupport.h"
#include "platform/backend/headless/media/SimulatedMicrophone.h"
#include "platform/media/Microphone.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::MediaFixture;

namespace {

class MicrophoneTest : public MediaFixture {};

TEST_F(MicrophoneTest, ALoopingRecordingWrapsWithTheClock) {
    auto devices = Microphone::devices();
    ASSERT_EQ(devices, std::vector<std::string>{SimulatedMicrophoneService::kDeviceName});
    auto clip = Microphone::Start("", true, 1, 48000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 48000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);  // nothing heard before the first frame
    Tick(0.25, 2);
    EXPECT_EQ(Microphone::GetPosition(""), 24000);
    // In all 1.25 s have passed, so 60000 samples were heard; less one lap of 48000 that leaves
    // position 12000.
    Tick(0.25, 3);
    EXPECT_EQ(Microphone::GetPosition(SimulatedMicrophoneService::kDeviceName), 12000);
    // The tone heard at sample 1.1 s landed at clip sample 0.1 s.
    std::vector<float> heard(1);
    // The vector's size sets how many samples are read and 4800 is where reading starts. The
    // second lap has overwritten that place with heard sample 52800.
    clip->GetData(heard, 4800);
    EXPECT_NEAR(heard[0], 0.5f * std::sin(2 * std::numbers::pi * 440.0 * 1.1), 1e-4);
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    Tick(0.25);
    EXPECT_EQ(Microphone::GetPosition(""), 12000);  // an ended recording writes no more
}

TEST_F(MicrophoneTest, AOneShotRecordingStopsWhenTheClipIsFull) {
    auto clip = Microphone::Start("", false, 2, 16000);
    ASSERT_TRUE(clip);
    Tick(0.5, 3);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 24000);
    // After 2.5 s 40000 samples were heard, but the clip holds 2 x 16000, so the position stays at
    // 32000.
    Tick(0.5, 2);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 32000);
}

TEST_F(MicrophoneTest, ALongJumpOfTheClockKeepsTheLastLap) {
    auto clip = Microphone::Start("", true, 1, 8000);
    ASSERT_TRUE(clip);
    // One step covers 28802000 samples, thousands of laps of 8000, and the remainder is 2000.
    Tick(3600.25);
    EXPECT_EQ(Microphone::GetPosition(""), 2000);
    std::vector<float> heard(1);
    clip->GetData(heard, 1999);  // the newest sample, heard at 3600.25 s minus one
    EXPECT_NEAR(heard[0], 0.5f * std::sin(2 * std::numbers::pi * 440.0 * (3600.25 * 8000 - 1) / 8000), 1e-3);
}

TEST_F(MicrophoneTest, BadRequestsAreRefused) {
    ScopedLogCapture log;
    EXPECT_EQ(Microphone::Start("Other Microphone", true, 1, 48000), nullptr);
    EXPECT_EQ(Microphone::Start("", true, 0, 48000), nullptr);
    EXPECT_EQ(Microphone::Start("", true, 1, -1), nullptr);
    EXPECT_EQ(Microphone::Start("", true, 1, Microphone::kMaxFrequency + 1), nullptr);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Unknown microphone Other Microphone"));
}

TEST_F(MicrophoneTest, AMachineWithoutMicrophonesHasNone) {
    HeadlessMediaOptions options;
    options.simulatedMicrophone = false;
    Recreate(options);
    EXPECT_TRUE(Microphone::devices().empty());
    EXPECT_EQ(Microphone::Start("", true, 1, 48000), nullptr);
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

}  // namespace
