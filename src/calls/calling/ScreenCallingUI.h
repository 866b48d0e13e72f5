#pragma once
// The running call: the character's clip full screen as the other party's video, the user's
// camera as a small picture, the call time, and the control bar. In a voice call the
// character's picture covers the video. When the clip ends or the user hangs up, the
// call-ended card shows; its button leaves for the character list the call came from.

#include "calls/calling/Countdowner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Text.h"
#include "platform/tween/Handle.h"
#include "ui/ButtonBase.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class VideoManager;
class UIButtonAnim;
class CameraPreview;

class ScreenCallingUI : public UIBase, public IScreenCalling {
    ENGINE_TYPE("ScreenCallingUI")
public:
    Engine::Ref<VideoManager> m_videoManager;
    Engine::Ref<UIButtonAnim> m_UIButtonAnim;
    Engine::Ref<Engine::GameObject> m_PopUpEndCall;
    Engine::Ref<Engine::GameObject> popupSaving;
    Engine::Ref<ButtonBase> m_btnEndCall;
    Engine::Ref<CameraPreview> m_cameraPreview;
    // The skin's background; carries the voice overlay (SetUpVoiceCall).
    Engine::Ref<UI::CanvasGroup> m_AppBackGround;
    Engine::Ref<UI::Text> timer;
    // Whole seconds since the call was answered.
    int time_ = 0;
    bool isEndCall = true;
    Countdowner cd_countdown;

    // The hub's running-call screen, when it is this one.
    static ScreenCallingUI* OfHub();
    // The call-time label: minutes and seconds, "00:01" to "00:59", then "01:00".
    static std::string FormatTime(int seconds);

    bool SetUpVideoCall(int id) override;
    bool CanSetUpVideoCall(int id) const override;
    void SetupUIApp() override;
    void ChangeUIApp() override;
    void Init() override;
    void InitCamera() override;

    void Open() override;
    // The back key hangs up a running call, and leaves an ended one: it never leaves the
    // clip playing behind the next screen.
    void PhysicalBack() override;
    // Ends the running call; a call that has ended already stays as it is.
    void EndCallActive();
    void FlipCamera();
    int getTime() const { return time_; }
    // Puts the call-time label and the camera picture where the skin wants them (canvas points).
    void Decord(Engine::Vector2 timerPos, Engine::Vector2 webCamPos);
    void HideTimer(bool isOn);

protected:
    void Start() override;
    void Update() override;

private:
    void OnClickLeave();
    void ShowControlBar(bool show);

    // A new fade of the call-time label replaces the one still running.
    Tween::Handle timerFade_;
};
