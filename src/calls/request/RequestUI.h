#pragma once
// The call request form: the user picks the messenger skin of the call and when it should
// ring (now, or after 10 s, 30 s, 1 min, 3 min or 5 min), then presses call. The form makes
// sure the camera may be used, keeps both choices in the user save, prepares the call
// screens, and rings at once or hands over to the waiting screen.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/ToggleGroup.h"
#include "ui/ButtonBase.h"
#include "ui/HubFeatures.h"
#include "ui/UIBase.h"

class ScheduleCaller;

class RequestUI : public UIBase, public IRequestScreen {
    ENGINE_TYPE("RequestUI")
public:
    // Seconds of each delay id.
    static constexpr int kDelays[] = {0, 10, 30, 60, 180, 300};
    // After the permission answer, app-open ads stay off this long.
    static constexpr float kResumeAppDelay = 5;

    // Index = delay id.
    std::vector<Engine::Ref<UI::Toggle>> ToggleTimeList;
    // Index = app id (the skin).
    std::vector<Engine::Ref<UI::Toggle>> ToggleAppList;
    Engine::Ref<ButtonBase> btnBack;
    // The time wheel; the form takes its delay from its own choices.
    Engine::Ref<ScheduleCaller> scheduleCaller;
    Engine::Ref<UI::ToggleGroup> appToggle;
    Engine::Ref<UI::ToggleGroup> timeToggle;
    float TimeCountDown = 0;
    int appId = 0;
    int timeId = 0;
    Engine::Ref<ButtonBase> btnCall;
    // When set, the form does not ask for the camera again; nothing sets it.
    bool permission = false;
    // Who will call: the picture and name of the hub's character, shown when the form opens.
    Engine::Ref<UI::Image> avatar;
    Engine::Ref<UI::Text> textName;
    // The caller's face in each call screen's preview.
    std::vector<Engine::Ref<UI::Image>> previewFaces;
    // Says why the user's own picture will be missing from a video call (the camera was refused).
    Engine::Ref<UI::Text> cameraNote;

    void AddEvent() override;
    void Open() override;
    // The back key and the back button: to the character list after an ad step.
    void PhysicalBack() override;
    void OnBtnCallClick();
    void SaveConfig();
    void SetUpTimeCountdown(int id);
    void RequestPermission() override;
    void AskForCamera(Engine::TaskScope& scope, std::function<void()> then) override;
    Engine::IEnumerator AskForPermissions();
    virtual bool HasCameraPermission();
    void SetResumeApp();
    void PermissionCallbacks_PermissionGranted(const std::string& permissionName);
    void PermissionCallbacks_PermissionDenied(const std::string& permissionName);
    void PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string& permissionName);

private:
    void HookToggles(const std::vector<Engine::Ref<UI::Toggle>>& toggles, void (RequestUI::*onChosen)(int));
    void ChooseTime(int id);
    void ChooseApp(int id);
    // Turns on the toggle of a saved choice; a saved id the form does not have falls back to 0.
    static void TurnOn(const std::vector<Engine::Ref<UI::Toggle>>& toggles, int id, const char* what);
    static constexpr const char* kCallOnAnswer = "call on answer";
    // While the saved choices are turned on again at set-up: that is no tap, so no click.
    bool restoringChoices_ = false;

    void ScheduleResumeApp();
    void ShowCharacter();
    // After the call button's ad step: rings (or asks for the camera first).
    void StartCall();
    void OnCameraAnswer(bool granted);
    void ShowCameraNote();
};
