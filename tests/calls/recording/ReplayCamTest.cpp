// Recording a call: with "Record this call" on, the answered call is filmed with the
// microphone to an MP4 that ffprobe reads as H.264 + AAC of the call's length, a thumbnail is
// saved beside it and "Video 1" joins the saved videos; muting silences the file over the
// muted span; without the microphone the file has no sound; without the switch nothing is
// recorded.

#include <cmath>

#include "ads/AdsManager.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/recording/RecordingTestScene.h"
#include "calls/recording/VideoCallUI.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/media/PictureFile.h"

namespace fs = std::filesystem;

namespace {

class ReplayCamTest : public RecordingTestScene {
protected:
    void SetUp() override { BuildRecordingHub(); }

    // Root mean square of the recorded sound from `from` to `to` seconds.
    static double Loudness(const Engine::Media::AudioClipPtr& clip, double from, double to) {
        const int channels = clip->channels();
        const int first = static_cast<int>(from * clip->frequency());
        const int count = static_cast<int>((to - from) * clip->frequency());
        std::vector<float> data(static_cast<size_t>(count) * channels);
        clip->GetData(data, first);
        double sum = 0;
        for (float v : data) sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(data.size()));
    }
    static Engine::Media::AudioClipPtr SoundOf(const std::string& path) {
        std::string error;
        return Engine::Media::CreateFfmpegCodecs()->DecodeAudioFile(path, &error);
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReplayCamTest, RecordedCallBecomesVideoOneWithItsThumbnail) {
    ReplayCam::SetRecordingWanted(true);
    Answer();
    RunFor(1);
    ASSERT_TRUE(Cam()->isRecord);
    EXPECT_TRUE(driver.IsVisible(Cam()->recMark.Get()));
    // The file being written carries no final name yet.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"recording_1.mp4.part"});
    RunFor(kClipSeconds);
    LetTheFileFinish();

    EXPECT_FALSE(driver.IsVisible(Cam()->recMark.Get()));
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    const MyVideoItemData& video = Videos()->Videos[0];
    EXPECT_EQ(video.Name, "Video 1");
    // Whole seconds recorded: the recording starts once the microphone delivers, a frame after
    // the clip, so the clip's end comes just before the eighth second.
    EXPECT_EQ(video.Des, "3-5-2024 | 00:07");
    EXPECT_EQ(video.Url, (dir / "recording_1.mp4").string());
    EXPECT_EQ(video.UrlThumb, (dir / "image_1.png").string());
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"image_1.png", "recording_1.mp4"}));
    EXPECT_NE(store.GetString("vd").find("\"Name\":\"Video 1\""), std::string::npos);

    auto probe = Probe(video.Url);
    EXPECT_EQ(probe["video.codec_name"], "h264");
    EXPECT_EQ(probe["video.width"], "180");
    EXPECT_EQ(probe["audio.codec_name"], "aac");
    EXPECT_NEAR(std::stod(probe["format.duration"]), kClipSeconds, 0.5);
    auto thumb = Engine::Media::LoadPicture(video.UrlThumb);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), ReplayCam::kThumbWidth);
    EXPECT_EQ(thumb->height(), ReplayCam::kThumbHeight);
    EXPECT_EQ(screen.everyFrameHolders, 0);
}

// The first picture of a video as RGB bytes (ffmpeg's own decoder).
std::vector<uint8_t> FirstFrame(const std::string& path, int width, int height) {
    const std::string command = "ffmpeg -nostdin -v error -i '" + path + "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -";
    std::vector<uint8_t> rgb;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rgb;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    const size_t got = fread(rgb.data(), 1, rgb.size(), pipe);
    pclose(pipe);
    rgb.resize(got);
    return rgb;
}

TEST_F(ReplayCamTest, OnlyTheCallIsRecordedNotTheMarginsBesideIt) {
    // The call drawn in the middle half of the screen, as when the ad slot takes room.
    auto* area = UI::RectTransform::Of(Screen()->gameObject());
    area->SetLocalScale({0.5f, 0.5f, 1});
    screen.inside = area;
    ReplayCam::SetRecordingWanted(true);
    RecordWholeCall();
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    const MyVideoItemData& video = Videos()->Videos[0];
    auto isGreen = [](const uint8_t* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; };

    auto thumb = Engine::Media::LoadPicture(video.UrlThumb);
    ASSERT_TRUE(thumb);
    int green = 0;
    for (size_t i = 0; i < thumb->pixels().size(); i += 4) green += isGreen(&thumb->pixels()[i]);
    EXPECT_EQ(green, 0);

    const std::vector<uint8_t> frame = FirstFrame(video.Url, 180, 320);
    ASSERT_EQ(frame.size(), 180u * 320u * 3u);
    // The corners and the middle of the picture are the call's.
    for (size_t at : {size_t{0}, size_t{179}, size_t{319 * 180}, size_t{319 * 180 + 179}, size_t{160 * 180 + 90}})
        EXPECT_FALSE(isGreen(&frame[at * 3])) << "pixel " << at;
}

TEST_F(ReplayCamTest, MutedSpanIsSilentInTheFile) {
    ReplayCam::SetRecordingWanted(true);
    Answer();
    UIButtonAnim* bar = Screen()->m_UIButtonAnim.Get();
    RunFor(3);
    ASSERT_TRUE(Tap("btnMicro"));
    ASSERT_TRUE(bar->muteMic);
    RunFor(3);
    ASSERT_TRUE(Tap("btnMicro"));
    RunFor(kClipSeconds - 6 + 1);
    LetTheFileFinish();
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    ASSERT_EQ(Cam()->listMuteTime.size(), 1u);

    auto sound = SoundOf(Videos()->Videos[0].Url);
    ASSERT_TRUE(sound);
    EXPECT_GT(Loudness(sound, 1.0, 2.5), 0.1);
    EXPECT_LT(Loudness(sound, 3.6, 5.4), 0.01);
    EXPECT_GT(Loudness(sound, 6.6, 7.5), 0.1);
}

TEST_F(ReplayCamTest, WithoutTheMicrophoneTheFileHasPictureOnly) {
    permissions.SetGranted(kMicrophone, false);
    ReplayCam::SetRecordingWanted(true);
    RecordWholeCall();
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    auto probe = Probe(Videos()->Videos[0].Url);
    EXPECT_EQ(probe["video.codec_name"], "h264");
    EXPECT_EQ(probe.count("audio.codec_name"), 0u);
}

TEST_F(ReplayCamTest, WithTheSwitchOffNothingIsRecorded) {
    RecordWholeCall();
    EXPECT_FALSE(Cam()->locked);
    EXPECT_TRUE(Videos()->Videos.empty());
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_EQ(screen.reads, 0);
}

TEST_F(ReplayCamTest, EveryRecordingOfARunIsSaved) {
    ReplayCam::SetRecordingWanted(true);
    RecordWholeCall();
    // Leave the ended call, as its card's button does, and call again.
    hud->OpenHome();
    RunFor(1);
    RecordWholeCall();
    hud->OpenHome();
    RunFor(1);
    RecordWholeCall();
    ASSERT_EQ(Videos()->Videos.size(), 3u);
    EXPECT_EQ(Videos()->Videos[2].Name, "Video 3");
    EXPECT_EQ(Videos()->Videos[2].Url, (dir / "recording_3.mp4").string());
    EXPECT_EQ(Videos()->Videos[2].UrlThumb, (dir / "image_3.png").string());
    for (const auto& video : Videos()->Videos) EXPECT_TRUE(fs::exists(video.Url)) << video.Url;
}

TEST_F(ReplayCamTest, ARecordingThatCannotBeFinishedAddsNoRowAndSaysSo) {
    ReplayCam::SetRecordingWanted(true);
    Answer();
    RunFor(2);
    ASSERT_TRUE(Cam()->isRecord);
    // The folder goes while the call is recorded (a full or removed card): the file cannot
    // take its name.
    fs::remove_all(dir);
    RunFor(kClipSeconds);
    LetTheFileFinish();
    EXPECT_TRUE(Videos()->Videos.empty());
    EXPECT_EQ(store.GetString("vd").find("Video"), std::string::npos);
    ASSERT_FALSE(toast.messages.empty());
    EXPECT_EQ(toast.messages.back(), "The video could not be saved");
    // The next call records again.
    fs::create_directories(dir);
    hud->OpenHome();
    RunFor(1);
    RecordWholeCall();
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    EXPECT_EQ(Videos()->Videos[0].Name, "Video 1");
}

TEST_F(ReplayCamTest, HangingUpEarlyEndsTheRecordingThere) {
    ReplayCam::SetRecordingWanted(true);
    Answer();
    RunFor(3);
    ASSERT_TRUE(Tap("btnEndCall"));
    RunFor(1);
    LetTheFileFinish();
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    auto probe = Probe(Videos()->Videos[0].Url);
    EXPECT_NEAR(std::stod(probe["format.duration"]), 3.0, 0.6);
}

class RecordingCallScreenTest : public RecordingTestScene {
protected:
    void SetUp() override {
        store.SetInt("done_ads", 1);  // interstitials may show from the first transition on
        BuildRecordingHub();
        mediation.FinishInitialization();
        RunFor(2);
        // The rating sheet after each call is another screen's matter.
        hud->rateManager = nullptr;
    }
    VideoCallUI* Recording() const { return Screen()->gameObject()->GetComponentInChildren<VideoCallUI>(true); }
    size_t InterstitialsShown() const {
        return mediation.calls.Count("ShowInterstitial(" + build.interstitialAdUnitId + ")");
    }
};

TEST_F(RecordingCallScreenTest, TheEndCardSaysSavingUntilTheVideoIsAddedAfterTheEndcallAd) {
    ReplayCam::SetRecordingWanted(true);
    Answer();
    RunFor(1);
    ASSERT_TRUE(Recording()->isRecording());
    EXPECT_TRUE(driver.IsVisible(Cam()->recMark.Get()));
    EXPECT_FALSE(Screen()->popupSaving->activeSelf());
    mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true);
    // The clip's end ends the call without an ad of its own; the recording stops with it.
    while (!Screen()->isEndCall) RunFor(1.0 / 30);
    RunFor(1.0 / 30);
    EXPECT_FALSE(driver.IsVisible(Cam()->recMark.Get()));
    EXPECT_TRUE(driver.IsVisible(Screen()->popupSaving.Get()));
    LetTheFileFinish();
    // The finished file passes the "endcall" step before it joins the list; until then the
    // card says it is saving.
    ASSERT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(AdsManager::forceAdsPosition, "endcall");
    EXPECT_TRUE(Videos()->Videos.empty());
    EXPECT_TRUE(Screen()->popupSaving->activeSelf());
    mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
    RunFor(0.5);
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    EXPECT_FALSE(Recording()->isRecording());
    EXPECT_FALSE(Screen()->popupSaving->activeSelf());
}

TEST_F(RecordingCallScreenTest, HangingUpPassesTheEndCallAdAndTheSwitchIsReadAtTheAnswer) {
    Answer();
    RunFor(1);
    // Turned on during a call, the switch records from the next answer on.
    ReplayCam::SetRecordingWanted(true);
    RunFor(1);
    EXPECT_FALSE(Recording()->isRecording());
    ASSERT_TRUE(Tap("btnEndCall")) << driver.lastError();
    RunFor(1);
    hud->OpenHome();
    RunFor(1);

    Answer();
    RunFor(2);
    ASSERT_TRUE(Recording()->isRecording());
    mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true);
    ASSERT_TRUE(Tap("btnEndCall")) << driver.lastError();
    RunFor(0.2);
    ASSERT_EQ(InterstitialsShown(), 1u);
    EXPECT_EQ(AdsManager::forceAdsPosition, "end_call");
    // Behind the hang-up's ad the call is still running and recorded.
    EXPECT_FALSE(Cam()->closed);
    mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
    RunFor(0.5);
    EXPECT_TRUE(Cam()->closed);
    LetTheFileFinish();
    RunFor(0.5);
    ASSERT_EQ(Videos()->Videos.size(), 1u);
    EXPECT_EQ(Videos()->Videos[0].Name, "Video 1");
}

}  // namespace
