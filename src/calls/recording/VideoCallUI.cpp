#include "calls/recording/VideoCallUI.h"

#include "calls/calling/ScreenCallingUI.h"
#include "calls/recording/ReplayCam.h"

bool VideoCallUI::isRecording() const { return replayCam && replayCam->locked; }

void VideoCallUI::VideoComplete() {
    // The hang-up has passed its ad already and the clip's end takes none.
    if (replayCam) replayCam->OnEndClick(false);
}

void VideoCallUI::Update() {
    const bool running = call && call->isShowing && !call->isEndCall;
    // The switch is read when the call is answered: turning it on later records nothing.
    if (running && !callWasRunning_ && replayCam && !replayCam->locked && ReplayCam::RecordingWanted())
        replayCam->ForceStart();
    if (!running && callWasRunning_ && isRecording() && !replayCam->closed) VideoComplete();
    callWasRunning_ = running;

    // "Saving..." stands over the end card while the file is finished and added.
    const bool saving = isRecording() && replayCam->closed && call && call->isShowing;
    if (saving != savingShown_ && popupSaving) popupSaving->SetActive(saving);
    savingShown_ = saving;
}
