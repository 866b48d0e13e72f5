#pragma once
// The recording run of a call: while the running call shows, the screen (the character's
// clip, the user's camera picture, the call time, the control bar and a red REC mark) and the
// microphone are recorded to an MP4 at 30 frames a second. When the call ends, the recording
// is finished, a thumbnail of the call's picture is saved beside it and the video
// is added to the hub's saved videos. VideoCallUI starts and ends the run.

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "calls/calling/Countdowner.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "platform/media/AudioInput.h"
#include "platform/media/AudioSource.h"
#include "platform/media/CameraInput.h"
#include "platform/media/IMediaCodecs.h"

class ScreenCallingUI;
class UIButtonAnim;
class MyVideoData;

struct MuteTime {
    float mt_start = 0;
    float mt_end = 0;
    MuteTime(float s, float e) : mt_start(s), mt_end(e) {}
};

class ReplayCam : public Engine::Component {
    ENGINE_TYPE("ReplayCam")
public:
    // The settings-store key of the request form's "Record this call" switch (1: on).
    static constexpr const char* kRecordKey = "RecordCall";
    static constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
    static constexpr float kMicrophoneWait = 5.0f;
    static constexpr int kFrameRate = 30;
    static constexpr int kThumbWidth = 300;
    static constexpr int kThumbHeight = 400;

    Engine::Ref<UI::Text> timer;
    Engine::Ref<UIButtonAnim> buttonAnim;
    std::vector<MuteTime> listMuteTime;
    int mt_start = 0;
    int mt_end = 0;
    // The recording is running (frames and sound go to the file).
    bool isRecord = false;
    // Shown for the whole recording.
    Engine::Ref<Engine::GameObject> recMark;
    // The part of the screen that is recorded: the call (the rest of the window may hold the
    // ad slot or margins). Null: the whole screen.
    Engine::Ref<UI::RectTransform> area;
    int videoWidth = 720;
    int videoHeight = 1280;
    bool recordMicrophone = true;
    std::shared_ptr<Engine::Media::IMediaRecorder> recorder;
    std::unique_ptr<Engine::Media::CameraInput> cameraInput;
    std::unique_ptr<Engine::Media::AudioInput> audioInput;
    Engine::Ref<Engine::Media::AudioSource> microphoneSource;
    // Stopping has begun.
    bool closed = false;
    std::string thumbPath;
    // Seconds counted since the run started.
    int time = 0;
    // A recording run was started for the current call.
    bool locked = false;
    Countdowner cd;

    // Whether the switch on the request form is on.
    static bool RecordingWanted();
    static void SetRecordingWanted(bool on);

    // Starts a run for the call now showing; nothing when one runs.
    void ForceStart();
    // The call has ended: after the "end_call" ad step when isShowAds, the run stops.
    void OnEndClick(bool isShowAds);
    // Ends the run: the thumbnail, then the file is finished and the video saved.
    void Stop();
    void StartRecording();
    void SetupMic();
    // IsMute false: the microphone was muted now; true: it is heard again.
    void OnMuteMicClick(bool IsMute);
    // The path the finished file will carry.
    std::string FinalPath() const;
    // The file is being finished; its path (empty on failure) comes with this future.
    bool finishing() const { return finishingWait_; }
    const std::shared_future<std::string>& finishedFile() const { return finishing_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void CaptureFrame();
    void CropToArea(const Engine::Texture& shot, Engine::Texture& into) const;
    void SaveThumbnail();
    void DisposeInputs();
    void Finished(const std::string& path);
    MyVideoData* Data() const;

    // The run was started at this real time (for the microphone wait).
    double startedAt_ = 0;
    bool waitingForMicrophone_ = false;
    bool muted_ = false;
    long long nextFrameNs_ = 0;
    int captureSystem_ = 0;
    std::unique_ptr<Engine::Media::RealtimeClock> clock_;
    // The screen as read, the recorded part of it, and the picture kept for the thumbnail.
    Engine::Texture shot_;
    Engine::Texture picture_;
    Engine::Texture thumbFrame_;
    std::shared_future<std::string> finishing_;
    bool finishingWait_ = false;
};
