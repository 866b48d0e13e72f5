#include "calls/incoming/CallUI.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/ContentSound.h"
#include "audio/SoundManager.h"
#include "audio/vibrate.h"
#include "calls/CameraPermission.h"
#include "calls/incoming/CallWaitingUI.h"
#include "calls/incoming/ScreenDecline.h"
#include "calls/incoming/WebcamPreview.h"
#include "core/assets/CallSkinAsset.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/media/AudioClip.h"
#include "platform/sdk/IMediationAds.h"
#include "platform/system/IPermissionService.h"
#include "platform/system/IVibrator.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

std::shared_ptr<CharacterConfig> Character(int id) {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    return characters ? characters->GetConfig(id) : nullptr;
}

// The MREC never stands in the way of the call: without the mediation network there is none
// to move, and a failure is logged and passed over.
void WithMrec(const char* what, void (AdsManager::*operation)()) {
    if (!Engine::Service<Sdk::IMediationAds>::TryGet() || !AdsManager::instance) return;
    Engine::Guard(what, [operation] { (AdsManager::instance.Get()->*operation)(); });
}

void Vibrate(long milliseconds, int amplitude) {
    if (!vibrate::isOn) return;  // switched off in the settings
    if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet())
        vibrator->Vibrate(milliseconds, amplitude);
}

// What the showing claims once an answer has been started or the call declined.
constexpr const char* kAnswer = "answer";
constexpr const char* kDecline = "decline";
// The user has answered the camera question of this call.
constexpr const char* kCameraAnswered = "camera answered";

const char* ModeName(ModeOfGame mode) {
    switch (mode) {
        case ModeOfGame::NormalMode:
            return "NormalMode";
        case ModeOfGame::ChatMode:
            return "ChatMode";
        case ModeOfGame::OtherCharacterCallMode:
            return "OtherCharacterCallMode";
    }
    return "NormalMode";
}

}  // namespace

void CallUI::Awake() {
    if (!Instance) Instance = this;
    config = Character(0);
    UIBase::Awake();
}

void CallUI::Start() {
    firstUnloadScene = true;
    UIBase::Start();
}

UI::Sprite CallUI::AvatarOf(const CharacterConfig& character) {
    return ContentSprite::Load(character.roundIcon.IsSet() ? character.roundIcon : character.icon);
}

void CallUI::Init(int id) {
    config = Character(id);
    if (!config) {
        Engine::Log::Error("Init: no character {0} to call", id);
        return;
    }
    if (imgAvatar) imgAvatar->SetSprite(ContentSprite::Load(config->roundIcon));
    if (textName) textName->SetText(config->nameCharacter);
    if (screenDecline) screenDecline->SetData(ContentSprite::Load(config->icon), config->nameCharacter);
    initForCall = true;
}

void CallUI::SetUpUI(int id) {
    HUD* hud = HUD::Instance();
    config = Character(hud ? hud->characterCallID : 0);
    Engine::Log::Info("Active {0}", id);
    preparedForCall = true;
    playWebcam = false;
    UI::Sprite avatar = config ? AvatarOf(*config) : UI::Sprite();
    std::string name = config ? config->nameCharacter : std::string();
    Engine::Ref<CallUI> self(this);
    for (int index = 0; index < static_cast<int>(listUI.size()); ++index) {
        CallWaitingUI* skin = listUI[index].Get();
        if (!skin) continue;
        if (index != id) {
            skin->SetActive(false);
            continue;
        }
        skin->SetActive(true);
        skin->Init(
            [self, index] {
                if (!self) return;
                self->StopWebcamOfSkin(index);
                self->Accept();
            },
            [self, index] {
                if (!self) return;
                self->StopWebcamOfSkin(index);
                self->OnClickCancel();
            },
            avatar, name, this);
        // The camera starts when the call rings (Open): a starter may prepare the skins long
        // before (the request form's countdown) or prepare another skin after this one.
        playWebcam = ShowsFrontCamera(index) && hud && hud->callType == CallType::videoCall;
    }
}

bool CallUI::ShowsFrontCamera(int appId) {
    const CallSkinAsset* skins = ContentCatalogues::CallSkins();
    const CallSkin* skin = skins ? skins->Get(appId) : nullptr;
    return skin && skin->frontCamera;
}

void CallUI::StopWebcamOfSkin(int appId) {
    if (ShowsFrontCamera(appId) && webcamPreview) webcamPreview->Stop();
}

void CallUI::UnlockScene(bool force) {
    if (force) firstUnloadScene = false;
}

void CallUI::Open() {
    HUD* hud = HUD::Instance();
    if (!preparedForCall) PrepareForCaller(hud);
    UIBase::Open();
    Engine::TaskScope& showing = Showing();
    if (playWebcam && webcamPreview) webcamPreview->PlayWebCam(showing);
    PlayStartCallSound();
    if (auto* collapsible = Engine::Service<ICollapsibleMrec>::TryGet()) collapsible->Show();
    WithMrec("HideMRECs", &AdsManager::HideMRECs);
    // A call that rings again over itself starts its ring anew.
    CancelInvoke("StartVibration");
    tween1.Kill();
    showing.InvokeRepeating(
        *this, "StartVibration", [this] { StartVibration(); }, kFirstVibration, kVibrationEvery);
    // The device may be in the middle of a vibration when the screen is left.
    showing.Hold(
        [] {
            if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet()) vibrator->Cancel();
        },
        nullptr);
    tween1 = showing.Add(Tween::DelayedCall(
                             kAutoDeclineSeconds, [this] { AutoDecline(); }, true)
                             .SetLink(this));
    if (screenDecline) screenDecline->gameObject()->SetActive(false);
    if (imgBreak) imgBreak->gameObject()->SetActive(false);
}

void CallUI::PrepareForCaller(HUD* hud) {
    // A starter that named its caller through Init() only: the running call plays that
    // character's clip in the hub's skin, and the skins show the same character. Without
    // Init() the hub's character stands, as the starter chose it.
    if (hud && config && initForCall) {
        if (!hud->UpdateCharacterId(config->index))
            Engine::Log::Warning("The call of {0} has no clip to play yet", config->nameCharacter);
        hud->UpdateCurrentAppId(hud->currentAppId);
    }
    SetUpUI(hud ? hud->currentAppId : 0);
}

void CallUI::Close() {
    // The showing's end withdraws the ring's vibration, the auto-decline, the camera, an
    // answer still waiting for the permission and a decline's pending steps: a call left
    // another way than answering or declining (its message button opens the chat, the back
    // key goes home), or a decline left early, never rings, breaks, asks for a rating or
    // leaves for the game mode's screen later over wherever the user went meanwhile.
    UIBase::Close();
    SoundManager::Instance()->StopSound();
    // Nor does the ring tone start when the call was left before the ring began.
    if (HUD* hud = HUD::Instance()) hud->CancelRing();
    exitSequence = {};
    preparedForCall = false;
    initForCall = false;
}

void CallUI::PlayStartCallSound() {
    if (!config || !config->startCallSound.IsSet()) return;
    if (Engine::Media::AudioClipPtr clip = ContentSound::Load(config->startCallSound))
        AudioManager::Instance()->PlayOnceShot(clip);
}

void CallUI::AutoDecline() {
    SoundManager::Instance()->PlaySound(ButtonType::endCall);
    Cancel();
}

bool CallUI::Declined() const { return Showing().IsClaimed(kDecline); }

void CallUI::Accept() {
    // A second tap while the first waits for the camera permission asks nothing more.
    if (Declined() || !Showing().Claim(kAnswer)) return;
    Showing().StartCoroutine(*this, IAccept());
}

Engine::IEnumerator CallUI::IAccept() {
    // Only a video call needs the camera. Whatever the answer, the call is answered: without
    // the camera it runs with the placeholder where the user's picture would be.
    HUD* hud = HUD::Instance();
    const bool video = !hud || hud->callType == CallType::videoCall;
    if (video && !CameraPermission::Granted() && !CameraPermission::Refused()) {
        CameraPermission::Ask(Showing(), [this](bool) { Showing().Claim(kCameraAnswered); });
        co_await Engine::WaitUntil([this] { return Showing().IsClaimed(kCameraAnswered) || Declined(); });
        // A call declined meanwhile is not picked up.
        if (Declined()) co_return;
    }
    Close();
    tween1.Kill();
    CanceiVibration();
    if (HUD* hud = HUD::Instance()) hud->AcceptCall();
}

void CallUI::OnClickCancel() {
    // One decline per call: a second tap while the first waits for its ad does nothing.
    if (!Showing().Claim(kDecline)) return;
    // The user has declined: the unanswered-call timer must not decline the call a second
    // time while the decline waits for its ad.
    tween1.Kill();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        SoundManager::Instance()->PlaySound(ButtonType::longEndCall);
        Cancel();
    }),
                                     "cancel", nullptr, false);
}

void CallUI::Cancel() {
    // An answer still waiting for the camera permission sees the claim and gives up.
    Showing().Claim(kDecline);
    tween1.Kill();
    CanceiVibration();
    // The front camera stops the moment the call is declined, by the user or by itself.
    if (webcamPreview) webcamPreview->Stop();
    // Declined before the ring began: it must not start over the declined view.
    if (HUD* hud = HUD::Instance()) hud->CancelRing();
    WithMrec("ShowMRECsBottom", &AdsManager::ShowMRECsBottom);
    if (screenDecline) {
        if (config) screenDecline->SetData(ContentSprite::Load(config->icon), config->nameCharacter);
        screenDecline->gameObject()->SetActive(true);
    }
    SoundManager::Instance()->PlaySound(ButtonType::longEndCall);
    Engine::TaskScope& showing = Showing();
    showing.Add(Tween::DelayedCall(
                    kStopSoundAfter, [] { SoundManager::Instance()->StopSound(); }, true)
                    .SetLink(this));
    showing.Add(Tween::DelayedCall(
                    kBreakAfter,
                    [this] {
                        AudioManager::Instance()->PlayOnceShot(SoundType::Break);
                        if (imgBreak) imgBreak->gameObject()->SetActive(true);
                        StartExitCall();
                        if (HUD* hud = HUD::Instance()) hud->ShowRate();
                        Vibrate(kVibrationMilliseconds, kBreakAmplitude);
                    },
                    true)
                    .SetLink(this));
}

void CallUI::StartExitCall() {
    if (exitSequence) StopCoroutine(exitSequence);
    exitSequence = Showing().StartCoroutine(*this, IExitCall());
}

Engine::IEnumerator CallUI::IExitCall() {
    co_await Engine::WaitForSecondsRealtime(kExitAfterBreak);
    ExitCall();
}

void CallUI::ExitCall() {
    if (exitSequence) {
        StopCoroutine(exitSequence);
        exitSequence = {};
    }
    if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet()) vibrator->Cancel();
    HUD* hud = HUD::Instance();
    ModeOfGame mode = hud ? hud->ModeGame : ModeOfGame::NormalMode;
    Engine::Log::Info("exit call {0}", ModeName(mode));
    if (mainCam) mainCam->SetEnabled(true);
    if (hud) {
        switch (mode) {
            case ModeOfGame::OtherCharacterCallMode:
                hud->OpenOtherCharacterScene();
                break;
            case ModeOfGame::ChatMode:
                hud->OpenChatCharacterScene();
                break;
            case ModeOfGame::NormalMode:
                hud->OpenHome();
                break;
        }
    }
    Engine::Log::Info("End call");
}

void CallUI::StartVibration() { Vibrate(kVibrationMilliseconds, Engine::System::IVibrator::kDefaultAmplitude); }

void CallUI::CanceiVibration() {
    CancelInvoke("StartVibration");
    if (auto* vibrator = Engine::Service<Engine::System::IVibrator>::TryGet()) vibrator->Cancel();
}
