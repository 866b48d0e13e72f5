#pragma once
// The home screen: the five feature buttons (video call, voice call, chat, knock door, prank
// sounds), the music and message-popup switches, the settings panel, the privacy-options
// button, and the entries to the call, the request form, the chat, my videos, the sounds,
// the knock door and the character videos. Most entries first offer an interstitial and go
// on when the ad step is done.

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"
#include "ui/HubEnums.h"
#include "ui/UIBase.h"

class HomeUI : public UIBase {
    ENGINE_TYPE("HomeUI")
public:
    static constexpr float kMusicVolume = 0.85f;
    // The catalogue index of Santa, who "call now" and the Santa tab's schedule call.
    static constexpr int kSanta = 0;

    Engine::Ref<ButtonBase> btnVoiceCall;
    Engine::Ref<ButtonBase> btnMessage;
    Engine::Ref<ButtonBase> btnVideoCall;
    Engine::Ref<ButtonBase> btnSound;
    Engine::Ref<ButtonBase> btnKnockDoor;
    // The music switch's picture.
    Engine::Ref<UI::Image> btnSoundBG;
    Engine::Ref<Engine::GameObject> popupSetting;
    // The settings panel's backdrop over the bottom bar, which is drawn above the home screen:
    // while the panel is open the bar is dimmed with the rest and a tap on it closes the panel.
    Engine::Ref<Engine::GameObject> popupSettingBar;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    // The back key closes the settings panel when it is open, and does nothing else on the
    // home screen.
    void PhysicalBack() override;

    void OnClickSetting(bool isShow);
    void ClickToggleSound(UI::Image* sound);
    void ClickToggleMessage(UI::Image* noti);
    void ShowPrivacyOptionsForm();
    // Stops the running MREC sequence, if any; nothing starts one.
    void StartOrStopShowMREC(bool isShow);

    // Entry points.
    // Calls character 0, whatever the argument.
    void OpenCallScene(int);
    void OpenRandomCallScene();
    // The request form for the character already prepared (the chat's Later).
    void OpenRequestScene();
    // The Santa tab's "Schedule a Call": the request form for a video call from Santa.
    void ScheduleSantaCall();
    void OpenChatScene();
    void OpenOtherCharacterScene(int calltype);
    void OpenMyVideoScene();
    void OpenSoundScene();
    void OpenKnockDoorScene();
    void OpenTobrinVideo();

    // Prefab builders set the pictures and the privacy button through these.
    void SetSwitchPictures(UI::Sprite on, UI::Sprite off, UI::Sprite musicOn, UI::Sprite musicOff);
    void SetPrivacyButton(ButtonBase* button) { _privacyButton = button; }

    bool IsClickButton() const { return isClickButton; }
    checkPermissionScene CheckPermissionScene() const { return m_checkPermissionScene; }

protected:
    UI::Sprite notiOn, notiOff, soundOn, soundOff;

private:
    Engine::IEnumerator IShowMRECBottom();
    // The feature buttons: a click sound, an ad at "btn_click", then the feature.
    void BindFeature(const Engine::Ref<ButtonBase>& button, void (HomeUI::*before)(), void (HomeUI::*after)());
    void BeforeKnockDoor();
    void AfterVideoCall();
    void AfterVoiceCall();
    void AfterMessage();
    void AfterKnockDoor();
    void AfterSound();
    void AfterCallButton(CallType type);
    // What the entries do once their ad step is done (the tap has claimed the showing).
    void CallCharacterZero();
    void RingSanta();
    void ChatAd();
    void SoundAd();
    void ToKnockDoor();
    void ToCharacterList(CallType calltype);
    void ToRequest();
    void ToSantaRequest();
    void ToChatPicker();
    void ToMyVideos();
    void ToSounds();
    void ToCharacterVideos();
    static bool PrivacyOptionsRequired();
    bool MusicOn() const;

    Engine::Ref<UI::Text> tmpAllowAccess;
    checkPermissionScene m_checkPermissionScene = checkPermissionScene::Call;
    bool isFirstOpen = true;
    Engine::Ref<ButtonBase> _privacyButton;
    bool isClickButton = false;
    Engine::Coroutine mrecSequence;
};
