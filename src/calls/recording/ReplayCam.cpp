#include "calls/recording/ReplayCam.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "ads/AdsManager.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/myvideos/MyVideoData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/media/MP4Recorder.h"
#include "platform/media/Microphone.h"
#include "platform/shell/IScreenCapture.h"
#include "platform/system/IPermissionService.h"
#include "platform/system/ISettingsStore.h"
#include "platform/system/IToast.h"
#include "ui/HUD.h"

using namespace Engine::Media;

namespace {
constexpr long long kFrameNs = 1'000'000'000LL / ReplayCam::kFrameRate;
constexpr const char* kPartial = ".part";
}  // namespace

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

std::string ReplayCam::FinalPath() const {
    if (!recorder) return {};
    std::string path = recorder->settings().path;
    if (path.ends_with(kPartial)) path.resize(path.size() - std::char_traits<char>::length(kPartial));
    return path;
}

void ReplayCam::Update() {
    if (waitingForMicrophone_) {
        const bool delivered = Microphone::GetPosition("") > 0;
        if (delivered || Engine::Time::realtimeSinceStartupAsDouble() - startedAt_ >= kMicrophoneWait) {
            waitingForMicrophone_ = false;
            if (!delivered) {
                Engine::Log::Warning("The microphone gives nothing: the call is recorded without sound");
                if (microphoneSource) microphoneSource->Stop();
                Microphone::End("");
                microphoneSource.Reset();
            }
            StartRecording();
            if (microphoneSource) microphoneSource->Play();
            Engine::Log::Info("show");
        }
    }

    if (isRecord && !closed) {
        if (buttonAnim && buttonAnim->muteMic != muted_) OnMuteMicClick(muted_);
        if (!cd.IsOut()) cd.Cd();
        if (cd.IsOut()) {
            cd.StartCd(1);
            ++time;
            if (timer) timer->SetText(ScreenCallingUI::FormatTime(time));
        }
    }

    if (finishingWait_ && finishing_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        finishingWait_ = false;
        Finished(finishing_.get());
    }
}

void ReplayCam::ForceStart() {
    if (locked) return;
    locked = true;
    closed = false;
    time = 0;
    cd.EndImmediate();
    listMuteTime.clear();
    muted_ = false;
    thumbPath.clear();
    if (timer) timer->SetText("00:00");
    if (recMark) recMark->SetActive(true);
    startedAt_ = Engine::Time::realtimeSinceStartupAsDouble();
    SetupMic();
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
    if (!microphoneSource) microphoneSource = gameObject()->AddComponent<AudioSource>();
    microphoneSource->SetPlayOnAwake(false);
    microphoneSource->SetLoop(true);
    // The user does not hear themselves; the recorder hears the source before its mute.
    microphoneSource->SetMute(true);
    microphoneSource->SetVolume(1);
    AudioClipPtr clip = Microphone::Start("", true, 1, microphoneSource->outputSampleRate());
    if (!clip) {
        microphoneSource->Stop();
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
    clock_ = std::make_unique<RealtimeClock>();
    recorder = MP4Recorder::Create(videoWidth, videoHeight, kFrameRate, sampleRate, channels, 10'000'000, 2.0f, 96'000);
    if (!recorder) {
        Engine::Log::Error("The call cannot be recorded");
        if (auto* toast = Engine::Service<Engine::System::IToast>::TryGet())
            toast->Show("The call could not be recorded");
        locked = false;
        if (recMark) recMark->SetActive(false);
        return;
    }
    isRecord = true;
    cameraInput = std::make_unique<CameraInput>(recorder, *clock_);
    if (withSound) audioInput = std::make_unique<AudioInput>(recorder, *clock_, microphoneSource.Get());
    nextFrameNs_ = 0;
    if (auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet()) {
        screen->NeedEveryFrame(true);
        everyFrame_ = true;
    }
    if (Engine::Runtime::HasCurrent()) {
        Engine::Ref<ReplayCam> self(this);
        captureSystem_ = Engine::Runtime::Current().AddSystem(Engine::FramePhase::Render, [self] {
            if (self) self->CaptureFrame();
        });
    }
}

void ReplayCam::CaptureFrame() {
    if (!cameraInput || !clock_) return;
    const long long now = clock_->timestamp();
    if (now < nextFrameNs_) return;
    // One picture per 1/30 s of the recording's clock, however fast the app draws.
    nextFrameNs_ = (now / kFrameNs + 1) * kFrameNs;
    auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet();
    Engine::Texture picture;
    if (!screen || !screen->ReadScreen(picture)) return;
    cameraInput->CommitFrame(picture);
}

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
    SaveThumbnail();
    DisposeInputs();
    if (microphoneSource) microphoneSource->Stop();
    Microphone::End("");
    isRecord = false;
    finishing_ = recorder->FinishWriting();
    finishingWait_ = true;
}

void ReplayCam::SaveThumbnail() {
    auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet();
    MyVideoData* data = Data();
    if (!screen) return;
    Engine::Texture shot;
    if (!screen->ReadScreen(shot) || shot.width() == 0) return;
    const int w = std::min(kThumbWidth, shot.width());
    const int h = std::min(kThumbHeight, shot.height());
    Engine::Texture thumb(w, h);
    auto& out = thumb.MutablePixels();
    const int top = shot.height() - h;
    for (int y = 0; y < h; ++y)
        std::copy_n(&shot.pixels()[(static_cast<size_t>(top + y) * shot.width()) * 4], static_cast<size_t>(w) * 4,
                    &out[static_cast<size_t>(y) * w * 4]);
    const std::string path = data ? data->ThumbnailFor(FinalPath()) : MyVideoData().ThumbnailFor(FinalPath());
    if (auto status = screen->WritePng(thumb, path); !status) {
        Engine::Log::Warning("The thumbnail {0} was not written: {1}", path, status.error());
        return;
    }
    thumbPath = path;
}

void ReplayCam::DisposeInputs() {
    if (audioInput) audioInput->Dispose();
    if (cameraInput) cameraInput->Dispose();
    audioInput.reset();
    cameraInput.reset();
    if (captureSystem_ && Engine::Runtime::HasCurrent()) Engine::Runtime::Current().RemoveSystem(captureSystem_);
    captureSystem_ = 0;
    if (everyFrame_)
        if (auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet()) screen->NeedEveryFrame(false);
    everyFrame_ = false;
}

void ReplayCam::Finished(const std::string& path) {
    recorder.reset();
    const int seconds = time - 1;
    const std::string thumb = thumbPath;
    Engine::Ref<ReplayCam> self(this);
    auto save = [self, path, seconds, thumb] {
        HUD* hud = HUD::Instance();
        bool saved = false;
        if (path.empty()) Engine::Log::Error("The recording failed; no video is saved");
        else if (hud && hud->Data) saved = hud->Data->Add(path, seconds, thumb);
        if (!saved && !thumb.empty()) {
            std::error_code ec;
            std::filesystem::remove(thumb, ec);
        }
        if (!saved)
            if (auto* toast = Engine::Service<Engine::System::IToast>::TryGet())
                toast->Show("The video could not be saved");
        if (self) self->locked = false;
    };
    if (AdsManager::instance) AdsManager::instance->ShowAdUnit(save, "endcall", nullptr, false);
    else save();
}

void ReplayCam::OnDestroy() {
    DisposeInputs();
    if (microphoneSource) Microphone::End("");
}
