/*
 * Records a running call to a video file, one run at a time. ForceStart opens the microphone,
 * Update waits until it delivers or times out, and StartRecording then creates the recorder and a
 * render-phase system that feeds it cropped screen pictures. Stop saves the thumbnail, closes the
 * inputs and asks for the file, whose future Update polls before Finished adds the video to the
 * hub's list. The flag locked spans the whole run including the save, while closed marks that
 * stopping has begun; VideoCallUI reads both.
 */
#include "calls/recording/ReplayCam.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "ads/AdsManager.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/gui/Screen.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/MediaContext.h"
#include "platform/media/Microphone.h"
#include "platform/shell/IScreenCapture.h"
#include "platform/system/IPermissionService.h"
#include "platform/system/ISettingsStore.h"
#include "platform/system/IToast.h"
#include "ui/HUD.h"

using namespace Engine::Media;

namespace {
// Integer division: 1,000,000,000 / 30 gives 33,333,333 ns per picture.
constexpr long long kFrameNs = 1'000'000'000LL / ReplayCam::kFrameRate;
constexpr const char* kPartial = ".part";
}  // namespace

// A missing settings store or an unset key counts as off.
bool ReplayCam::RecordingWanted() {
    auto* store = Engine::Service<Engine::System::ISettingsStore>::TryGet();
    return store && store->GetInt(kRecordKey, 0) == 1;
}

void ReplayCam::SetRecordingWanted(bool on) {
    if (auto* store = Engine::Service<Engine::System::ISettingsStore>::TryGet()) store->SetInt(kRecordKey, on ? 1 : 0);
}

MyVideoData* ReplayCam::Data() const {
    HUD* hud = HUD::Instance();
    return hud ? dynamic_cast<MyVideoData*>(hud->Data.get()) : nullptr;
}

// Drops the suffix of the file in progress: "a.mp4.part" becomes "a.mp4". It needs the recorder,
// so it gives an empty path before StartRecording and after Finished has reset it.
std::string ReplayCam::FinalPath() const {
    if (!recorder) return {};
    std::string path = recorder->settings().path;
    if (path.ends_with(kPartial)) path.resize(path.size() - std::char_traits<char>::length(kPartial));
    return path;
}

void ReplayCam::Update() {
    // The recorder is created only after this wait, because its sample rate and channel count are
    // fixed at creation and depend on whether there is sound.
    if (waitingForMicrophone_) {
        const bool delivered = Microphone::GetPosition("") > 0;
        if (delivered || Engine::Time::realtimeSinceStartupAsDouble() - startedAt_ >= kMicrophoneWait) {
            waitingForMicrophone_ = false;
            if (!delivered) {
                Engine::Log::Warning("The microphone gives nothing: the call is recorded without sound");
                if (microphoneSource) microphoneSource->Stop();
                Microphone::End("");
                // With the source gone, StartRecording takes its soundless path.
                microphoneSource.Reset();
            }
            StartRecording();
            if (microphoneSource) microphoneSource->Play();
            Engine::Log::Info("show");
        }
    }

    if (isRecord && !closed) {
        // The button is polled, not subscribed to. OnMuteMicClick takes the state before the
        // change, so the old muted_ is passed: false mutes, true unmutes.
        if (buttonAnim && buttonAnim->muteMic != muted_) OnMuteMicClick(muted_);
        if (!cd.IsOut()) cd.Cd();
        if (cd.IsOut()) {
            cd.StartCd(1);
            ++time;
            if (timer) timer->SetText(ScreenCallingUI::FormatTime(time));
        }
    }

    // Headless runs on the manual clock wait for the file, as their video players wait for
    // their pictures: a fast-forwarded clock would otherwise run far past an encoder that
    // works in real time, and runs would not repeat.
    if (finishingWait_ && MediaContext::HasCurrent() && MediaContext::Current().deterministic()) finishing_.wait();
    // A zero wait only asks whether the file is ready, so the frame is not held up. The flag is
    // cleared before Finished so that each file is handled once.
    if (finishingWait_ && finishing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finishingWait_ = false;
        Finished(finishing_.get());
    }
}

void ReplayCam::ForceStart() {
    // The lock is released when the recorder cannot be created, when Stop finds no recorder, or
    // after the save; until then further calls do nothing.
    if (locked) return;
    locked = true;
    closed = false;
    time = 0;
    cd.EndImmediate();
    listMuteTime.clear();
    muted_ = false;
    thumbPath.clear();
    thumbFrame_ = Engine::Texture();
    picture_ = Engine::Texture();
    if (timer) timer->SetText("00:00");
    if (recMark) recMark->SetActive(true);
    startedAt_ = Engine::Time::realtimeSinceStartupAsDouble();
    SetupMic();
    // Without a source there is nothing to wait for, so recording starts in this same call.
    waitingForMicrophone_ = microphoneSource.Get() != nullptr;
    if (!waitingForMicrophone_) {
        StartRecording();
        Engine::Log::Info("show");
    }
}

void ReplayCam::SetupMic() {
    if (!recordMicrophone) return;
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    if (permissions && !permissions->HasPermission(kMicrophonePermission)) {
        Engine::Log::Warning("No microphone permission: the call is recorded without sound");
        return;
    }
    if (Microphone::devices().empty()) return;
    // The source is kept between runs and added only when there is none.
    if (!microphoneSource) microphoneSource = gameObject()->AddComponent<AudioSource>();
    microphoneSource->SetPlayOnAwake(false);
    microphoneSource->SetLoop(true);
    // The user does not hear themselves; the recorder hears the source before its mute.
    microphoneSource->SetMute(true);
    microphoneSource->SetVolume(1);
    // The clip is requested at the source's output rate, the same rate StartRecording gives the
    // recorder.
    AudioClipPtr clip = Microphone::Start("", true, 1, microphoneSource->outputSampleRate());
    if (!clip) {
        microphoneSource->Stop();
        // Clearing the reference is what tells ForceStart and StartRecording that this run has no
        // sound.
        microphoneSource.Reset();
        return;
    }
    microphoneSource->SetClip(clip);
}

void ReplayCam::StartRecording() {
    closed = false;
    const bool withSound = recordMicrophone && microphoneSource;
    const int sampleRate = withSound ? microphoneSource->outputSampleRate() : 0;
    const int channels = withSound ? microphoneSource->outputChannels() : 0;
    // Both inputs get this one clock, so pictures and sound are stamped on the same timeline. They
    // hold on to it while they exist, so it must not be replaced before DisposeInputs.
    clock_ = std::make_unique<RealtimeClock>();
    recorder = MP4Recorder::Create(videoWidth, videoHeight, kFrameRate, sampleRate, channels, 10'000'000, 2.0f, 96'000);
    if (!recorder) {
        Engine::Log::Error("The call cannot be recorded");
        if (auto* toast = Engine::Service<Engine::System::IToast>::TryGet())
            toast->Show("The call could not be recorded");
        // Giving up the lock ends the run here, so VideoCallUI shows no saving popup and a later
        // call can try again.
        locked = false;
        if (recMark) recMark->SetActive(false);
        return;
    }
    isRecord = true;
    cameraInput = std::make_unique<CameraInput>(recorder, *clock_);
    if (withSound) audioInput = std::make_unique<AudioInput>(recorder, *clock_, microphoneSource.Get());
    // Reading the screen draws the frame it reads; frames between two pictures of the
    // recording need not be drawn for it.
    nextFrameNs_ = 0;
    if (Engine::Runtime::HasCurrent()) {
        // The system is registered with the runtime, not owned by this component, so the callback
        // checks the reference before using it.
        Engine::Ref<ReplayCam> self(this);
        captureSystem_ = Engine::Runtime::Current().AddSystem(Engine::FramePhase::Render, [self] {
            if (self) self->CaptureFrame();
        });
    }
}

void ReplayCam::CaptureFrame() {
    if (!cameraInput || !clock_) return;
    const long long now = clock_->timestamp();
    // Due times sit on multiples of kFrameNs: a picture taken at 50,000,000 ns sets the next to
    // 66,666,666. Late frames therefore do not shift the rhythm, and a slow draw skips slots
    // instead of catching up.
    if (now < nextFrameNs_) return;
    // One picture per 1/30 s of the recording's clock, however fast the app draws.
    nextFrameNs_ = (now / kFrameNs + 1) * kFrameNs;
    auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet();
    if (!screen || !screen->ReadScreen(shot_)) return;
    CropToArea(shot_, picture_);
    cameraInput->CommitFrame(picture_);
    // The thumbnail shows the call a second in, before any end card covers it.
    if (time >= 1 && thumbFrame_.width() == 0) thumbFrame_ = picture_;
}

void ReplayCam::CropToArea(const Engine::Texture& shot, Engine::Texture& into) const {
    int x0 = 0, y0 = 0, w = shot.width(), h = shot.height();
    // Without an area or a known screen size the whole shot is used.
    if (area && UI::Screen::width() > 0 && UI::Screen::height() > 0) {
        // The screen may be read at another size than the one the UI is laid out on.
        const float sx = static_cast<float>(shot.width()) / static_cast<float>(UI::Screen::width());
        const float sy = static_cast<float>(shot.height()) / static_cast<float>(UI::Screen::height());
        const Engine::Rect r = area->WorldRect();
        const Engine::Vector2 topLeft = UI::Screen::CanvasToScreen({r.xMin(), r.yMax()});
        const Engine::Vector2 bottomRight = UI::Screen::CanvasToScreen({r.xMax(), r.yMin()});
        // Whole pixels inside the call only: a part-covered edge pixel is the margin's colour.
        x0 = std::clamp(static_cast<int>(std::ceil(topLeft.x * sx - 1e-3f)), 0, shot.width());
        y0 = std::clamp(static_cast<int>(std::ceil(topLeft.y * sy - 1e-3f)), 0, shot.height());
        // Left and top round up, right and bottom round down. With a shot half the UI's width,
        // edges at 101 and 979 become 50.5 and 489.5, then 51 and 489, giving 438 columns. The
        // 1e-3 keeps float noise such as 50.0004 from costing a whole pixel.
        const int x1 = std::clamp(static_cast<int>(std::floor(bottomRight.x * sx + 1e-3f)), x0, shot.width());
        const int y1 = std::clamp(static_cast<int>(std::floor(bottomRight.y * sy + 1e-3f)), y0, shot.height());
        w = x1 - x0;
        h = y1 - y0;
        // An area that is collapsed or off the screen would give an empty picture, so the full
        // shot is taken instead.
        if (w <= 0 || h <= 0) x0 = 0, y0 = 0, w = shot.width(), h = shot.height();
    }
    // The target is resized only when the crop changes, so its buffer is reused from frame to
    // frame.
    if (into.width() != w || into.height() != h) into.Resize(w, h);
    auto& out = into.MutablePixels();
    const auto& in = shot.pixels();
    for (int y = 0; y < h; ++y)
        std::copy_n(&in[(static_cast<size_t>(y0 + y) * shot.width() + x0) * 4], static_cast<size_t>(w) * 4,
                    &out[static_cast<size_t>(y) * w * 4]);
}

// IsMute is the state before the tap. Muting at second 12 and unmuting at 15 adds the span 12 to
// 15; doing both within one second adds none. The volume is what changes, since the source's own
// mute is on throughout and does not reach the recorder.
void ReplayCam::OnMuteMicClick(bool IsMute) {
    if (!IsMute) {
        muted_ = true;
        mt_start = time;
        // What the recorder is fed goes silent from now on.
        if (microphoneSource) microphoneSource->SetVolume(0);
        return;
    }
    muted_ = false;
    mt_end = time;
    if (microphoneSource) microphoneSource->SetVolume(1);
    if (mt_end > mt_start) {
        listMuteTime.emplace_back(static_cast<float>(mt_start), static_cast<float>(mt_end));
        Engine::Log::Info("mt {0} {1}", mt_start, mt_end);
    }
}

void ReplayCam::OnEndClick(bool isShowAds) {
    if (!locked || closed) return;
    // The ad step may call back after this component is gone, hence the checked reference. Until
    // it does, closed stays false and recording goes on.
    Engine::Ref<ReplayCam> self(this);
    auto stop = [self] {
        if (self) self->Stop();
    };
    if (isShowAds && AdsManager::instance) AdsManager::instance->ShowAdUnit(stop, "end_call", nullptr, false);
    else stop();
}

void ReplayCam::Stop() {
    if (closed) return;
    closed = true;
    waitingForMicrophone_ = false;
    // The recording ends here; the file is still being finished.
    if (recMark) recMark->SetActive(false);
    if (!recorder) {
        // The run never started writing (the microphone wait was cut short by the call's end).
        if (microphoneSource) microphoneSource->Stop();
        Microphone::End("");
        locked = false;
        isRecord = false;
        if (recMark) recMark->SetActive(false);
        return;
    }
    // The order matters: the thumbnail needs the recorder for its file name, and the inputs must
    // be closed before FinishWriting so that nothing more is fed to a file being finished.
    SaveThumbnail();
    DisposeInputs();
    if (microphoneSource) microphoneSource->Stop();
    Microphone::End("");
    isRecord = false;
    // The lock stays on from here until Finished has run its save step.
    finishing_ = recorder->FinishWriting();
    finishingWait_ = true;
}

void ReplayCam::SaveThumbnail() {
    auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet();
    if (!screen) return;
    // The call a second in; a shorter call gives its last picture.
    Engine::Texture last;
    const Engine::Texture* source = thumbFrame_.width() > 0 ? &thumbFrame_ : &picture_;
    // No picture was captured during the run, so the screen is read now.
    if (source->width() == 0) {
        if (!screen->ReadScreen(shot_) || shot_.width() == 0) return;
        CropToArea(shot_, last);
        source = &last;
    }
    // Scaled to cover the thumbnail's 3:4 and centred: the call's picture is taller.
    const int sw = source->width(), sh = source->height();
    // The larger ratio covers both sides. A 600 x 1200 picture gives max(0.5, 0.33) = 0.5, so it
    // scales to 300 x 600 and offY is 100: thumbnail row 0 reads source row 200, and 200 source
    // rows are cut at top and bottom.
    const float scale = std::max(static_cast<float>(kThumbWidth) / static_cast<float>(sw),
                                 static_cast<float>(kThumbHeight) / static_cast<float>(sh));
    const float offX = (static_cast<float>(sw) * scale - kThumbWidth) / 2;
    const float offY = (static_cast<float>(sh) * scale - kThumbHeight) / 2;
    Engine::Texture thumb(kThumbWidth, kThumbHeight);
    auto& out = thumb.MutablePixels();
    const auto& in = source->pixels();
    for (int y = 0; y < kThumbHeight; ++y) {
        // Takes the nearest source pixel without blending; the min keeps rounding from reading
        // past the last row.
        const int from = std::min(sh - 1, static_cast<int>((static_cast<float>(y) + offY) / scale));
        for (int x = 0; x < kThumbWidth; ++x) {
            const int fx = std::min(sw - 1, static_cast<int>((static_cast<float>(x) + offX) / scale));
            std::copy_n(&in[(static_cast<size_t>(from) * sw + fx) * 4], 4,
                        &out[(static_cast<size_t>(y) * kThumbWidth + x) * 4]);
        }
    }
    MyVideoData* data = Data();
    const std::string path = data ? data->ThumbnailFor(FinalPath()) : MyVideoData().ThumbnailFor(FinalPath());
    if (auto status = screen->WritePng(thumb, path); !status) {
        Engine::Log::Warning("The thumbnail {0} was not written: {1}", path, status.error());
        return;
    }
    // Set only after a successful write, so an empty thumbPath tells Finished there is no
    // thumbnail.
    thumbPath = path;
}

// Runs from both Stop and OnDestroy; what is already released is skipped, and a captureSystem_ of
// 0 means none is registered.
void ReplayCam::DisposeInputs() {
    if (audioInput) audioInput->Dispose();
    if (cameraInput) cameraInput->Dispose();
    audioInput.reset();
    cameraInput.reset();
    if (captureSystem_ && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().RemoveSystem(captureSystem_);
    captureSystem_ = 0;
}

void ReplayCam::Finished(const std::string& path) {
    recorder.reset();
    // The counter is stored less one: a time of 13 is saved as 12 seconds.
    const int seconds = time - 1;
    const std::string thumb = thumbPath;
    Engine::Ref<ReplayCam> self(this);
    // Path, length and thumbnail are copied into the callback, so the video is still added if this
    // component is destroyed during the ad step; self is needed only for the lock.
    auto save = [self, path, seconds, thumb] {
        HUD* hud = HUD::Instance();
        bool saved = false;
        if (path.empty()) Engine::Log::Error("The recording failed; no video is saved");
        else if (hud && hud->Data) saved = hud->Data->Add(path, seconds, thumb);
        // A thumbnail without a video would be left behind on disk. The error code keeps a failed
        // removal from throwing.
        if (!saved && !thumb.empty()) {
            std::error_code ec;
            std::filesystem::remove(thumb, ec);
        }
        if (!saved)
            if (auto* toast = Engine::Service<Engine::System::IToast>::TryGet())
                toast->Show("The video could not be saved");
        // Unlocking comes last: it lets VideoCallUI hide the saving popup and allows the next run.
        if (self) self->locked = false;
    };
    if (AdsManager::instance) AdsManager::instance->ShowAdUnit(save, "endcall", nullptr, false);
    else save();
}

void ReplayCam::OnDestroy() {
    // The render system would otherwise stay registered with the runtime after this component is
    // gone.
    DisposeInputs();
    if (microphoneSource) Microphone::End("");
}
