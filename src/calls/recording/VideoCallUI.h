#pragma once
// The recording call screen: the running call while "Record this call" is on. From the
// answer to the call's end (the clip's end or a hang-up) the ReplayCam records it with the
// red REC mark showing; once the call has ended, its end card says "Saving..." until the video
// is in the saved videos (or the failure has been told). A call answered with the switch off
// is the plain running call and records nothing.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class ReplayCam;
class ScreenCallingUI;

class VideoCallUI : public Engine::Component {
    ENGINE_TYPE("VideoCallUI")
public:
    Engine::Ref<ReplayCam> replayCam;
    // The running call that this screen records.
    Engine::Ref<ScreenCallingUI> call;
    // Shown from the call's end until the video is saved.
    Engine::Ref<Engine::GameObject> popupSaving;

    // The call now showing is being recorded (or its recording is being saved).
    bool isRecording() const;
    // The call has ended: the recording stops there and is saved.
    void VideoComplete();

protected:
    void Update() override;

private:
    bool callWasRunning_ = false;
    bool savingShown_ = false;
};
