#pragma once
// The hub of the main scene: it holds the screens, opens them on request of any part of the
// app and knows which one it opened last (`current`) and which one finished opening last
// (`old`, kept up to date by the screens themselves). It keeps the ids of the call being
// prepared, offers the new-message popup every 8 s, routes the back key and shows the short
// download-in-progress notice.
//
// Screens whose features are still placeholders are opened and closed like any other; what
// the hub asks of a feature goes through that feature's interface (HubFeatures.h) and does
// nothing while the screen does not implement it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/framework/SingletonBind.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Handle.h"
#include "ui/HubEnums.h"
#include "ui/HubFeatures.h"

class UIBase;
class DownloadWaiting;

class HUD : public Brix::SingletonBind<HUD> {
    ENGINE_TYPE("HUD")
public:
    static constexpr float kMessagePopupEvery = 8;
    static constexpr float kDownloadNoticeSeconds = 3;
    static constexpr float kRingDelay = 1.7f;

    // --- Screens and helpers, wired by the scene.
    std::shared_ptr<IMyVideoRecord> Data;
    Engine::Ref<UIBase> Home;
    Engine::Ref<UIBase> Call;
    Engine::Ref<UIBase> Chat;
    Engine::Ref<UIBase> Request;
    Engine::Ref<UIBase> MyVideo;
    Engine::Ref<UIBase> Wait;
    Engine::Ref<Engine::GameObject> LockFrame;  // kept for the scene; nothing uses it
    Engine::Ref<Engine::Component> rateManager;
    Engine::Ref<UIBase> Delete;
    Engine::Ref<UIBase> OtherCharacter;
    Engine::Ref<UIBase> ChatCharacter;
    Engine::Ref<UIBase> ScreenCalling;
    Engine::Ref<UIBase> Sound;
    Engine::Ref<UIBase> SoundScreen;
    Engine::Ref<UIBase> KnockDoorScreen;
    Engine::Ref<DownloadWaiting> DownloadingWaiting;
    // The new-message popup; opening it draws a line and shows it when there is one.
    Engine::Ref<UIBase> PopUpMessage;
    // The no-internet notice over the current screen (IInternetNotice).
    Engine::Ref<UIBase> NoInternet;

    // --- State.
    // The back key is ignored while this is set (the loading curtain sets it).
    bool IsLockBack = false;
    ModeOfGame ModeGame = ModeOfGame::NormalMode;
    // The messenger skin of the call being prepared.
    int currentAppId = 0;
    // The catalogue index of the character who will call.
    int characterCallID = 0;
    int currentSoundID = 0;
    // The screen opened last by the hub.
    Engine::Ref<UIBase> current;
    // The screen whose opening finished last.
    Engine::Ref<UIBase> old;
    Engine::Ref<Engine::Component> randomCall;
    CallType callType = CallType::videoCall;
    // Set while a saved video is previewed: no message popup then.
    bool LockingPopUpMess = false;
    // Whether the call was started from the chat.
    bool OpenFromChatScene = false;
    // The message-popup switch of the home screen; not stored.
    bool isSpawnMessagePopup = true;
    // The user refused the camera in this run: calls go on without their picture and do not
    // ask again.
    bool cameraRefused = false;

    // --- Routing.
    // Makes the home screen current and opens it; nothing when it already is current.
    void OpenHome();
    void OpenOtherCharacterScene();
    void OpenChatCharacterScene();
    void OpenChatScene(ScaryCharacter scaryCharacter, ChatOpenFrom chatOpenFrom);
    // content is what the popup showed; the chat finds the conversation itself.
    void OpenChatFromPopUp(const std::string& content, ScaryCharacter scaryCharacter);
    // fromHome: opened from home (the Santa tab's "Schedule a Call"), so the form's way back
    // leads home rather than to the call list.
    void OpenRequestScene(bool fromHome = false);
    bool RequestOpenedFromHome() const { return requestFromHome_; }
    void OpenWaitSence(int time);
    void OpenCall();
    void AcceptCall();
    // Withdraws the ring tone that OpenCall scheduled, when the call ends before it starts.
    void CancelRing();
    void OpenKnockDoorScene();
    void OpenSoundSelectScene();
    void OpenSoundScene(std::shared_ptr<HorrorSoundData> horrorSoundData);
    void OpenMyVideoSence();
    // Opens the delete question over the current screen, which stays current.
    void ShowDelete();
    // Makes any screen of the hub current and opens it, with the bottom bar as that screen
    // has it (the routes above end here too).
    void ShowScreen(const Engine::Ref<UIBase>& screen);
    // Whether the bottom bar shows with a screen: home and the character lists.
    bool ShowsBottomBar(const UIBase* screen) const;
    // Every screen built under the hub, in sibling order; feature screens added later are
    // listed without further wiring.
    std::vector<UIBase*> Screens() const;

    // --- Call preparation.
    // Prepares the whole next call: character id (and one of its clips), the skin appId, the
    // call type, the running call's voice overlay and camera search, and the ringing screen.
    // False when the character has no clip to play yet.
    bool PrepareCall(int id, int appId, CallType type);
    // Makes id the hub's character and sets up its call video; whether one is available.
    bool UpdateCharacterId(int id);
    // Whether character id has a call video that could be set up; nothing is set up or opened.
    bool CanSetUpCall(int id);
    void UpdateCurrentAppId(int id);
    void UpdateCurrentSoundId(int id) { currentSoundID = id; }
    // The object name of the current screen, empty when there is none.
    std::string GetNameCurrent() const;

    // --- Other operations.
    void OpenMessagePopUp();
    void ShowRate();
    void ShowDownloadWaiting();
    // The notice with the progress of the files under keys (a character's call clips); it
    // stays until one of them is there, then hides and runs whenReady.
    void ShowDownloadProgress(std::vector<std::string> keys, std::string who, std::function<void()> whenReady);
    void ClickDownloadingWaiting();
    // Buttons that need the internet call this when the device is offline: the no-internet
    // notice opens over the current screen (once per screen while the device stays offline).
    void ShowInternetUI();
    void Preload() override {}

protected:
    void OnAwake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    // Makes screen current and opens it (a missing screen is logged and skipped).
    void Show(const Engine::Ref<UIBase>& screen, const char* operation);
    void CancelRandomCall();
    void RestartRandomCall();
    void HideBottomNav();
    void SaveVideos();

    bool requestFromHome_ = false;
    Tween::Handle _delayTween;
    // The ring tone waiting to start after OpenCall.
    Tween::Handle _ringTween;
};

// The feature interface that the object behind ref implements, or null.
template <class Interface, class T>
Interface* FeatureOf(const Engine::Ref<T>& ref) {
    return dynamic_cast<Interface*>(ref.Get());
}
