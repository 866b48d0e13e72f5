// The screen recorder on the manual clock: what the camera input and the audio input give it
// must come out of the MP4 file, checked with ffprobe and read back with our own decoder.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <sstream>

#include "MediaTestSupport.h"
#include "platform/backend/sdl/media/FfmpegVideoDecoder.h"
#include "platform/media/AudioInput.h"
#include "platform/media/AudioSource.h"
#include "platform/media/CameraInput.h"
#include "platform/media/MP4Recorder.h"

using namespace Engine;
using namespace Engine::Media;
using MediaTest::MediaFixture;

namespace {

constexpr double kRecorderFrame = 1.0 / 30;

// ffprobe's view of a file: "video.codec_name", "audio.sample_rate", "format.duration", ...
std::map<std::string, std::string> Probe(const std::string& path) {
    // The flat format prints one key=value pair per line. The path is put in single quotes for the
    // shell, so it must not contain one itself.
    std::string out = MediaTest::Run(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,r_frame_rate,sample_rate,channels,"
        "duration:format=duration -of flat '" +
        path + "'");
    std::map<std::string, std::string> values;
    std::istringstream lines(out);
    std::string line;
    // Maps a stream's prefix to its type, for example "streams.stream.0" to "video". The 11
    // characters cut from the key below are the length of ".codec_type".
    std::map<std::string, std::string> typeOfStream;
    std::vector<std::pair<std::string, std::string>> raw;
    while (std::getline(lines, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        // Text values come in quotes and numbers without, so the quotes are removed to let both be
        // compared alike.
        if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
        // Lines are kept until the whole output is read, because a stream's other fields may be
        // printed before its codec_type.
        raw.emplace_back(key, value);
        // streams.stream.0.codec_type
        if (key.rfind("streams.stream.", 0) == 0 && key.ends_with(".codec_type"))
            typeOfStream[key.substr(0, key.size() - 11)] = value;
    }
    for (auto& [key, value] : raw) {
        if (key.rfind("format.", 0) == 0) {
            values[key] = value;
            continue;
        }
        // With the types known, "streams.stream.1.sample_rate" becomes "audio.sample_rate". Two
        // streams of one type would share their keys and the later one would win.
        auto dot = key.rfind('.');
        auto type = typeOfStream.find(key.substr(0, dot));
        if (type != typeOfStream.end()) values[type->second + key.substr(dot)] = value;
    }
    return values;
}

// A missing key gives -1, which fails every duration check here instead of throwing.
double Number(const std::map<std::string, std::string>& probe, const std::string& key) {
    auto it = probe.find(key);
    return it == probe.end() ? -1.0 : std::stod(it->second);
}

// Gives each test a media context that records into a temporary folder of its own, so file names
// start from the same state every time.
class RecorderTest : public MediaFixture {
protected:
    void SetUp() override {
        MediaFixture::SetUp();
        dir = MediaTest::TempDir();
        HeadlessMediaOptions options;
        options.recordingDirectory = dir;
        // The base set-up has already made a context with other options; it is replaced by one
        // that knows the folder.
        Recreate(options);
    }
    void TearDown() override {
        // The base class goes first, so the media context is gone before its recording folder is
        // deleted.
        MediaFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_F(RecorderTest, ARecordingHasTheFramesAndTheSoundItWasGiven) {
    auto recorder = MP4Recorder::Create(320, 240, 30, 48000, 2, 2'000'000, 2.0f, 96'000);
    ASSERT_TRUE(recorder);
    // This local hides the fixture's manual clock of the same name. Both inputs get this one
    // object, so picture and sound share a time base.
    RealtimeClock clock;
    auto picture = std::make_shared<Texture>(320, 240);
    picture->Fill(Color(1, 0, 0, 1));
    CameraInput camera(recorder, clock, picture);

    // Four seconds of tone outlast the 65 ticks below (about 2.2 s), so the source never runs dry
    // while recording.
    std::vector<float> tone(48000 * 4);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 * i / 48000));
    auto* source = GameObject::Create("Microphone")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromSamples("tone", tone, 1, 48000));
    source->SetMute(true);  // recorded even though the user does not hear it
    source->Play();
    AudioInput sound(recorder, clock, source);

    Tick(kRecorderFrame, 30);
    // The camera input was given this same texture, so refilling it changes what is recorded: 30
    // frames of red, then 30 of blue.
    picture->Fill(Color(0, 0, 1, 1));
    Tick(kRecorderFrame, 30);
    sound.Dispose();
    camera.Dispose();
    Tick(kRecorderFrame, 5);  // nothing reaches the recorder after its inputs are gone
    // The path is taken from the finished result, so ffprobe and the decoder below open a complete
    // file.
    const std::string path = recorder->FinishWriting().get();
    EXPECT_EQ(path, dir + "/recording_1.mp4");
    ASSERT_TRUE(std::filesystem::exists(path));

    auto probe = Probe(path);
    EXPECT_EQ(probe["video.codec_name"], "h264");
    EXPECT_EQ(probe["video.width"], "320");
    EXPECT_EQ(probe["video.height"], "240");
    EXPECT_EQ(probe["video.r_frame_rate"], "30/1");
    EXPECT_EQ(probe["audio.codec_name"], "aac");
    EXPECT_EQ(probe["audio.sample_rate"], "48000");
    // The clip is mono; the track has two channels because the recorder was created with two.
    EXPECT_EQ(probe["audio.channels"], "2");
    EXPECT_NEAR(Number(probe, "format.duration"), 2.0, 0.1);
    // 60 frames at 30 per second make 2.0 s. The five later ticks would add about 0.17 s and break
    // this tolerance.
    EXPECT_NEAR(Number(probe, "video.duration"), 2.0, 0.05);
    EXPECT_NEAR(Number(probe, "audio.duration"), 2.0, 0.05);  // one clock for both inputs

    // The picture of each second is the one that was shown then.
    FfmpegVideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(path, &error)) << error;
    EXPECT_EQ(decoder.info().frameCount, 60);  // a saved video plays back like any clip
    EXPECT_DOUBLE_EQ(decoder.info().frameRate, 30.0);
    VideoFrame frame;
    // Frames 15 and 45 lie in the middle of the red and the blue second, well away from the change
    // at frame 30.
    for (auto [index, red] : {std::pair{15LL, true}, std::pair{45LL, false}}) {
        ASSERT_TRUE(decoder.SeekToFrame(index));
        ASSERT_TRUE(decoder.DecodeFrame(frame));
        // The centre pixel (160, 120) as RGBA bytes: p[0] is red and p[2] is blue. The threshold
        // of 200 leaves room for lossy compression.
        const uint8_t* p = &frame.rgba[(120 * 320 + 160) * 4];
        EXPECT_EQ(p[0] > 200, red) << "frame " << index;
        EXPECT_EQ(p[2] > 200, !red) << "frame " << index;
    }
}

TEST_F(RecorderTest, NoSampleRateOrChannelsMeansNoAudioTrack) {
    // Either value being zero is enough to leave the track out, so each is also tried with the
    // other one set.
    for (auto [rate, channels] : {std::pair{0, 0}, std::pair{48000, 0}, std::pair{0, 2}}) {
        auto recorder = MP4Recorder::Create(64, 64, 30, rate, channels);
        ASSERT_TRUE(recorder);
        RealtimeClock clock;
        auto picture = std::make_shared<Texture>(64, 64);
        CameraInput camera(recorder, clock, picture);
        Tick(kRecorderFrame, 15);
        camera.Dispose();
        auto probe = Probe(recorder->FinishWriting().get());
        EXPECT_EQ(probe["video.codec_name"], "h264");
        // Uses count because operator[] would insert the missing key.
        EXPECT_EQ(probe.count("audio.codec_name"), 0u) << rate << " Hz, " << channels << " channels";
        EXPECT_NEAR(Number(probe, "format.duration"), 0.5, 0.05);
    }
}

TEST_F(RecorderTest, PicturesOfAnotherSizeAreScaledAndOddSizesMadeEven) {
    auto recorder = MP4Recorder::Create(101, 75, 30, 0, 0);
    ASSERT_TRUE(recorder);
    // Odd sizes are rounded down: 101 becomes 100 and 75 becomes 74.
    EXPECT_EQ(recorder->settings().width, 100);
    EXPECT_EQ(recorder->settings().height, 74);
    RealtimeClock clock;
    // Without a picture of its own, this camera input is fed by the CommitFrame calls below.
    CameraInput camera(recorder, clock);
    Texture big(400, 300);
    big.Fill(Color(0, 1, 0, 1));
    for (int i = 0; i < 10; ++i) {
        // The clock moves before each commit, so the ten pictures are handed over at ten different
        // times.
        Tick(kRecorderFrame);
        camera.CommitFrame(big);
    }
    camera.Dispose();
    auto probe = Probe(recorder->FinishWriting().get());
    EXPECT_EQ(probe["video.width"], "100");
    EXPECT_EQ(probe["video.height"], "74");
}

TEST_F(RecorderTest, BadSettingsGiveNoRecorder) {
    ScopedLogCapture log;
    EXPECT_EQ(MP4Recorder::Create(0, 240, 30, 0, 0), nullptr);
    EXPECT_EQ(MP4Recorder::Create(320, 240, 0, 0, 0), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "MP4Recorder needs a positive size"));
}

TEST_F(RecorderTest, AnAudioInputAtAnotherRateRecordsNothing) {
    ScopedLogCapture log;
    auto recorder = MP4Recorder::Create(64, 64, 30, 44100, 2);
    ASSERT_TRUE(recorder);
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    AudioInput sound(recorder, RealtimeClock(), source);
    // A constructor cannot return null as Create does, so the refusal is seen in the log.
    EXPECT_TRUE(log->Contains(LogLevel::Error, "sample rate 44100"));
    // Finishing must still come to an end although the recorder was given neither picture nor
    // sound.
    recorder->FinishWriting().get();
}

}  // namespace
