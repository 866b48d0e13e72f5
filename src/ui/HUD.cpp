/*
 * Routes the app between its screens. The Open methods set the mode and the ids a screen will
 * read, stop or restart the random call, and then go through Show, which records the screen as
 * current, switches the bottom bar and opens it; OpenChatFromPopUp does these steps itself.
 * Feature calls are made through FeatureOf and skipped when the cast gives null. Two delayed
 * tweens, one for the ring and one for the download notice, are killed before they are replaced.
 */
#include "ui/HUD.h"

#include "audio/SoundManager.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/InputQueue.h"
#include "platform/tween/Tweens.h"
#include "ui/DownloadWaiting.h"
#include "ui/HomeUI.h"
#include "ui/UIBase.h"

void HUD::OnAwake() {
    if (Data) Data->Load();
    OpenHome();
}

void HUD::Start() {
    OpenFromChatScene = false;
    // The first popup attempt comes one full interval after the start, not at once;
    // OpenMessagePopUp decides each time whether the moment suits.
    InvokeRepeating(
        "OpenMessagePopUp", [this] { OpenMessagePopUp(); }, kMessagePopupEvery, kMessagePopupEvery);
}

void HUD::Update() {
    // The lock is tested before the notice and the screens, so while it is set the key reaches
    // none of them.
    if (!UI::Input::backPressed() || IsLockBack) return;
    // The notice lies over the current screen and takes the key first.
    if (auto* notice = FeatureOf<IInternetNotice>(NoInternet); notice && notice->IsShown()) {
        notice->Back();
        return;
    }
    // The home screen sits among the hub's children; its index never equals their count, so
    // the current screen always gets the key, and the home screen itself ignores it.
    if (Home && Home->gameObject()->GetSiblingIndex() != gameObject()->childCount() && current) current->PhysicalBack();
}

void HUD::OnApplicationPause(bool pause) {
    if (pause) SaveVideos();
}

void HUD::OnApplicationQuit() {
    CancelInvoke("OpenMessagePopUp");
    SaveVideos();
    Brix::SingletonBind<HUD>::OnApplicationQuit();
}

void HUD::SaveVideos() {
    if (Data) Data->Save();
}

void HUD::Show(const Engine::Ref<UIBase>& screen, const char* operation) {
    if (!screen) {
        Engine::Log::Warning("{0}: the hub has no such screen", operation);
        return;
    }
    // current changes before the event and before Open, so code reached from either already sees
    // the new screen. When the screen is missing, the return above leaves current and the bar as
    // they were.
    current = screen;
    // The bar belongs to home and the character lists; every other screen has the canvas to
    // itself. Deciding it here, at each opening, brings the bar back after any way home.
    EventDispatcher::Instance()->PostEvent(ShowsBottomBar(screen.Get()) ? EventID::ShowBottmNav
                                                                        : EventID::HideBottomNav);
    screen->Open();
}

void HUD::ShowScreen(const Engine::Ref<UIBase>& screen) { Show(screen, "ShowScreen"); }

bool HUD::ShowsBottomBar(const UIBase* screen) const {
    return screen && (screen == Home.Get() || screen == OtherCharacter.Get() || screen == ChatCharacter.Get());
}

std::vector<UIBase*> HUD::Screens() const {
    std::vector<UIBase*> screens;
    // Children without a UIBase are passed over, so positions in the result need not equal sibling
    // indexes.
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (auto* screen = gameObject()->GetChild(i)->GetComponent<UIBase>()) screens.push_back(screen);
    return screens;
}

void HUD::CancelRandomCall() {
    if (auto* random = FeatureOf<IRandomCall>(randomCall)) random->CancelRandomCall();
}

void HUD::RestartRandomCall() {
    if (auto* random = FeatureOf<IRandomCall>(randomCall)) random->OnRandomCall();
}

void HUD::HideBottomNav() { EventDispatcher::Instance()->PostEvent(EventID::HideBottomNav); }

void HUD::OpenHome() {
    if (!Home) {
        Engine::Log::Warning("OpenHome: the hub has no home screen");
        return;
    }
    // Asking for home while on it does nothing at all: the random call is not restarted and the
    // screen is not opened twice.
    if (current == Home) return;
    RestartRandomCall();
    Show(Home, "OpenHome");
}

void HUD::OpenOtherCharacterScene() {
    // Home and the two character lists restart the random call; the screens for calls, chat,
    // sounds and videos cancel it so that it cannot break in on them.
    RestartRandomCall();
    ModeGame = ModeOfGame::OtherCharacterCallMode;
    Show(OtherCharacter, "OpenOtherCharacterScene");
}

void HUD::OpenChatCharacterScene() {
    RestartRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    Show(ChatCharacter, "OpenChatCharacterScene");
}

void HUD::OpenChatScene(ScaryCharacter scaryCharacter, ChatOpenFrom chatOpenFrom) {
    OpenFromChatScene = true;
    CancelRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    HideBottomNav();
    // The chat gets its origin and character before Show, because Show opens it straight away.
    if (auto* chat = FeatureOf<IChatScreen>(Chat)) {
        chat->SetChatOpenFrom(chatOpenFrom);
        chat->SetCharacterType(scaryCharacter);
    }
    Show(Chat, "OpenChatScene");
}

void HUD::OpenChatFromPopUp(const std::string& content, ScaryCharacter scaryCharacter) {
    CancelRandomCall();
    ModeGame = ModeOfGame::ChatMode;
    HideBottomNav();
    if (!Chat) {
        Engine::Log::Warning("OpenChatFromPopUp: the hub has no such screen");
        return;
    }
    // Show is not used here, since it would call Open; OpenFromMessage takes its place and carries
    // the message. That is why current is set and the bar hidden by hand. Open serves only as the
    // fallback for a chat without the interface.
    current = Chat;
    if (auto* chat = FeatureOf<IChatScreen>(Chat)) {
        chat->SetCharacterType(scaryCharacter);
        chat->OpenFromMessage(content);
    } else {
        Chat->Open();
    }
}

void HUD::OpenRequestScene(bool fromHome) {
    // Written on each opening, so a call with the default argument also clears a true left by an
    // earlier one from home.
    requestFromHome_ = fromHome;
    CancelRandomCall();
    Show(Request, "OpenRequestScene");
}

void HUD::OpenWaitSence(int time) {
    CancelRandomCall();
    HideBottomNav();
    if (auto* wait = FeatureOf<IWaitingScreen>(Wait)) {
        ScaryCharacterAsset* characters = ContentCatalogues::Characters();
        Engine::Ref<UIBase> home = Home;
        // The wait screen receives the character set by the last UpdateCharacterId, or null while
        // the catalogue is not loaded. The callback holds its own reference to home and does
        // nothing if that is gone or is not a HomeUI.
        wait->Active(time, characters ? characters->GetConfig(characterCallID) : nullptr, [home] {
            if (auto* homeUI = dynamic_cast<HomeUI*>(home.Get())) homeUI->OpenRandomCallScene();
        });
    }
    Show(Wait, "OpenWaitSence");
    // The form is closed after the waiting screen has become current, so closing it happens with
    // its successor already in place.
    if (Request) Request->Close();
}

void HUD::OpenCall() {
    Engine::Log::Error("OpenCall");
    CancelRandomCall();
    HideBottomNav();
    // A ring still pending from an earlier OpenCall is dropped first; otherwise both would play.
    _ringTween.Kill();
    _ringTween = Tween::DelayedCall(
                     kRingDelay, [] { SoundManager::Instance()->PlaySound(ButtonType::ring); }, true)
                     .SetLink(this);
    if (auto* calling = FeatureOf<IScreenCalling>(ScreenCalling)) calling->ChangeUIApp();
    Show(Call, "OpenCall");
}

void HUD::CancelRing() { _ringTween.Kill(); }

void HUD::AcceptCall() {
    // A call answered within the ring's delay must not start ringing during the call.
    CancelRing();
    CancelRandomCall();
    if (auto* calling = FeatureOf<IScreenCalling>(ScreenCalling)) calling->InitCamera();
    Show(ScreenCalling, "AcceptCall");
    // CancelRing above covers a tone that has not started yet; this stops one that is already
    // playing.
    SoundManager::Instance()->StopSound();
}

void HUD::OpenKnockDoorScene() {
    CancelRandomCall();
    Show(KnockDoorScreen, "OpenKnockDoorScene");
}

void HUD::OpenSoundSelectScene() {
    CancelRandomCall();
    Show(Sound, "OpenSoundSelectScene");
}

void HUD::OpenSoundScene(std::shared_ptr<HorrorSoundData> horrorSoundData) {
    CancelRandomCall();
    if (auto* player = FeatureOf<ISoundScreen>(SoundScreen)) player->SetSound(std::move(horrorSoundData));
    Show(SoundScreen, "OpenSoundScene");
}

void HUD::OpenMyVideoSence() {
    CancelRandomCall();
    HideBottomNav();
    Show(MyVideo, "OpenMyVideoSence");
}

void HUD::ShowDelete() {
    if (Delete) Delete->Open();
}

bool HUD::UpdateCharacterId(int id) {
    // The id is stored even when no video can be set up, so the character shown and the return
    // value are independent.
    characterCallID = id;
    auto* calling = FeatureOf<IScreenCalling>(ScreenCalling);
    return calling && calling->SetUpVideoCall(id);
}

bool HUD::CanSetUpCall(int id) {
    auto* calling = FeatureOf<IScreenCalling>(ScreenCalling);
    return calling && calling->CanSetUpVideoCall(id);
}

bool HUD::PrepareCall(int id, int appId, CallType type) {
    callType = type;
    // The character first: the skins, the overlay and the cards all read it.
    bool playable = UpdateCharacterId(id);
    // The skin id is stored next, and SetupUIApp runs at once; by then both characterCallID and
    // callType hold the values of the new call.
    UpdateCurrentAppId(appId);
    if (auto* call = FeatureOf<ICallScreen>(Call)) {
        call->SetUpUI(appId);
        call->Init(id);
    }
    if (auto* calling = FeatureOf<IScreenCalling>(ScreenCalling)) calling->Init();
    return playable;
}

void HUD::UpdateCurrentAppId(int id) {
    currentAppId = id;
    if (auto* calling = FeatureOf<IScreenCalling>(ScreenCalling)) calling->SetupUIApp();
}

std::string HUD::GetNameCurrent() const { return current ? current->gameObject()->name() : std::string(); }

void HUD::OpenMessagePopUp() {
    if (!isSpawnMessagePopup || LockingPopUpMess) return;
    // Popups appear only over home, the call character list and the saved videos. The chat
    // character list is not among them, though it shows the bottom bar too.
    if (!current || (current != Home && current != OtherCharacter && current != MyVideo)) return;
    if (PopUpMessage) PopUpMessage->Open();
}

void HUD::ShowInternetUI() {
    if (auto* notice = FeatureOf<IInternetNotice>(NoInternet)) notice->Offer(GetNameCurrent());
}

void HUD::ShowRate() {
    if (auto* rate = FeatureOf<IRateManager>(rateManager)) rate->ShowPopup(true);
}

void HUD::ShowDownloadWaiting() {
    if (!DownloadingWaiting) return;
    Engine::GameObject* notice = DownloadingWaiting->gameObject();
    notice->SetActive(true);
    notice->SetAsLastSibling();
    // Each request restarts the time: asked at 0 s and again at 2 s, the notice hides at 5 s, not
    // at 3 s.
    _delayTween.Kill();
    Engine::Ref<Engine::GameObject> target(notice);
    _delayTween = Tween::DelayedCall(
                      kDownloadNoticeSeconds,
                      [target] {
                          if (Engine::GameObject* go = target.Get()) go->SetActive(false);
                      },
                      true)
                      .SetLink(this);
}

void HUD::ShowDownloadProgress(std::vector<std::string> keys, std::string who, std::function<void()> whenReady) {
    // With no notice to track or no files to wait for, the short notice is shown instead and
    // whenReady is not called.
    if (!DownloadingWaiting || keys.empty()) {
        ShowDownloadWaiting();
        return;
    }
    // No surprise call rings over a notice that is waiting for a clip.
    CancelRandomCall();
    Engine::GameObject* notice = DownloadingWaiting->gameObject();
    // A hide left over from ShowDownloadWaiting would otherwise close the tracking notice within 3
    // s.
    _delayTween.Kill();
    notice->SetActive(true);
    notice->SetAsLastSibling();
    DownloadingWaiting->Track(std::move(keys), std::move(who), std::move(whenReady));
}

void HUD::ClickDownloadingWaiting() {
    _delayTween.Kill();
    if (DownloadingWaiting) DownloadingWaiting->gameObject()->SetActive(false);
}
