#include "ui/HomeUI.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/assets/SettingsAccess.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/sdk/IConsent.h"
#include "platform/sdk/IMediationAds.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"
#include "ui/GrownUpGate.h"
#include "ui/HUD.h"
#include "ui/HubFeatures.h"

namespace {

// Offers an interstitial at position and goes on in then while the screen is still there.
void AdThen(HomeUI* home, const char* position, void (HomeUI::*then)()) {
    Engine::Ref<HomeUI> self(home);
    AdsManager::instance->ShowAdUnit(
        [self, then] {
            if (HomeUI* screen = self.Get()) (screen->*then)();
        },
        position, nullptr, false);
}

void SetDone() { AdsManager::instance->SetDone(); }

// The MREC never stands in the way of a feature: without the mediation network (content
// without its ad catalogue) there is none to move, and a failure is logged and passed over.
void WithMrec(const char* what, void (AdsManager::*operation)()) {
    if (!Engine::Service<Sdk::IMediationAds>::TryGet() || !AdsManager::instance) return;
    Engine::Guard(what, [operation] { (AdsManager::instance.Get()->*operation)(); });
}

void ShowMRECsBottom() { WithMrec("ShowMRECsBottom", &AdsManager::ShowMRECsBottom); }

Nocturo::DataUser* User() { return Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>(); }

}  // namespace

void HomeUI::SetSwitchPictures(UI::Sprite on, UI::Sprite off, UI::Sprite musicOn, UI::Sprite musicOff) {
    notiOn = std::move(on);
    notiOff = std::move(off);
    soundOn = std::move(musicOn);
    soundOff = std::move(musicOff);
}

bool HomeUI::MusicOn() const {
    Nocturo::DataUser* user = User();
    return user && user->HasMusic();
}

bool HomeUI::PrivacyOptionsRequired() {
    // The consent SDK tells only the consent status: a user who is asked for consent (or has
    // given it) lives where the choice must stay changeable.
    Sdk::IConsent* consent = Engine::Service<Sdk::IConsent>::TryGet();
    if (!consent) return false;
    Sdk::ConsentStatus status = consent->GetConsentStatus();
    return status == Sdk::ConsentStatus::Required || status == Sdk::ConsentStatus::Obtained;
}

void HomeUI::AddEvent() {
    OnClickSetting(false);
    if (_privacyButton) {
        _privacyButton->AddListener([this] { ShowPrivacyOptionsForm(); }, true);
        _privacyButton->gameObject()->SetActive(PrivacyOptionsRequired());
    }
    BindFeature(btnVideoCall, nullptr, &HomeUI::AfterVideoCall);
    BindFeature(btnVoiceCall, nullptr, &HomeUI::AfterVoiceCall);
    BindFeature(btnMessage, nullptr, &HomeUI::AfterMessage);
    BindFeature(btnKnockDoor, &HomeUI::BeforeKnockDoor, &HomeUI::AfterKnockDoor);
    BindFeature(btnSound, nullptr, &HomeUI::AfterSound);
}

void HomeUI::BindFeature(const Engine::Ref<ButtonBase>& button, void (HomeUI::*before)(), void (HomeUI::*after)()) {
    if (!button) return;
    button->AddListener(
        [this, before, after] {
            // One tap, one action: a second tap on any tile while the first one's ad step or
            // fade is under way does nothing.
            if (!ClaimStarter()) return;
            AudioManager::Instance()->PlayOnceShot(SoundType::Click);
            if (before) (this->*before)();
            AdThen(this, "btn_click", after);
        },
        true);
}

void HomeUI::AfterCallButton(CallType type) {
    ShowMRECsBottom();
    HUD* hud = HUD::Instance();
    // The call type first: only a video call asks for the camera.
    if (hud && !isClickButton) hud->callType = type;
    if (hud) {
        if (auto* request = FeatureOf<IRequestScreen>(hud->Request)) request->RequestPermission();
    }
    if (isClickButton) return;
    ToCharacterList(type);
}

void HomeUI::AfterVideoCall() { AfterCallButton(CallType::videoCall); }
void HomeUI::AfterVoiceCall() { AfterCallButton(CallType::voiceCall); }

void HomeUI::AfterMessage() {
    ShowMRECsBottom();
    if (isClickButton) return;
    isClickButton = true;
    ChatAd();
}

void HomeUI::BeforeKnockDoor() {
    Engine::Log::Error("----open knock door");
    WithMrec("HideMRECs", &AdsManager::HideMRECs);
}

void HomeUI::AfterKnockDoor() {
    if (auto* collapsible = Engine::Service<ICollapsibleMrec>::TryGet()) collapsible->Show();
    if (isClickButton) return;
    isClickButton = true;
    ToKnockDoor();
}

void HomeUI::AfterSound() {
    ShowMRECsBottom();
    if (isClickButton) return;
    isClickButton = true;
    SoundAd();
}

void HomeUI::Open() {
    UIBase::Open();
    bool musicOn = MusicOn();
    if (musicOn) AudioManager::Instance()->PlayMusic(SoundType::BG_MUSIC, kMusicVolume, true);
    isClickButton = false;
    if (btnSoundBG) btnSoundBG->SetSprite(musicOn ? soundOn : soundOff);
    if (isFirstOpen) {
        isFirstOpen = false;
        StartOrStopShowMREC(false);
    }
}

void HomeUI::Close() {
    UIBase::Close();
    StartOrStopShowMREC(false);
    AudioManager::Instance()->PauseMusic();
    OnClickSetting(false);
}

void HomeUI::PhysicalBack() {
    if (popupSetting && popupSetting->activeSelf()) OnClickSetting(false);
}

void HomeUI::OnClickSetting(bool isShow) {
    // The consent step may learn where the user lives after home started (a fresh install's
    // form comes later): each opening of the panel asks again.
    if (isShow && _privacyButton) _privacyButton->gameObject()->SetActive(PrivacyOptionsRequired());
    if (popupSetting) popupSetting->SetActive(isShow);
    if (popupSettingBar) popupSettingBar->SetActive(isShow);
}

void HomeUI::ClickToggleSound(UI::Image* sound) {
    Nocturo::DataUser* user = User();
    if (!user) return;
    user->SetMusic(!user->HasMusic());
    if (user->HasMusic()) {
        AudioManager::Instance()->PlayMusic(SoundType::BG_MUSIC, kMusicVolume, true);
        if (sound) sound->SetSprite(soundOn);
    } else {
        AudioManager::Instance()->PauseMusic();
        if (sound) sound->SetSprite(soundOff);
    }
}

void HomeUI::ClickToggleMessage(UI::Image* noti) {
    HUD* hud = HUD::Instance();
    if (!hud) return;
    hud->isSpawnMessagePopup = !hud->isSpawnMessagePopup;
    if (noti) noti->SetSprite(hud->isSpawnMessagePopup ? notiOn : notiOff);
}

void HomeUI::ShowPrivacyOptionsForm() {
    if (!Engine::Service<Sdk::IConsent>::TryGet()) return;
    Engine::Ref<ButtonBase> button = _privacyButton;
    // The consent form is the ad network's, not the app's: a grown-up opens it.
    GrownUpGate::Ask([button] {
        auto answered = [button](const std::optional<std::string>&) {
            if (ButtonBase* privacy = button.Get()) privacy->SetState(PrivacyOptionsRequired());
        };
        // Through the consent step, which logs the form and its answer.
        RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
        if (GDPRManager* gdpr = remote ? remote->gDPRManager.Get() : nullptr) {
            gdpr->ShowPrivacyOptionsForm(answered);
            return;
        }
        Sdk::IConsent* consent = Engine::Service<Sdk::IConsent>::TryGet();
        if (!consent) return;
        consent->ShowPrivacyOptionsForm(
            [answered](std::optional<Sdk::FormError> e) { answered(e ? std::optional(e->Message) : std::nullopt); });
    });
}

void HomeUI::StartOrStopShowMREC(bool) {
    if (mrecSequence) StopCoroutine(mrecSequence);
    mrecSequence = {};
}

Engine::IEnumerator HomeUI::IShowMRECBottom() {
    co_await Engine::NextFrame();
    ShowMRECsBottom();
}

void HomeUI::OpenCallScene(int) {
    if (!ClaimStarter()) return;
    m_checkPermissionScene = checkPermissionScene::Call;
    AdThen(this, "call_santa", &HomeUI::CallCharacterZero);
}

void HomeUI::CallCharacterZero() {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    store.SetInt("first_call", 1);
    store.Save();
    EventDispatcher::Instance()->PostEvent(EventID::OpenCallScene, 0);
    HUD* hud = HUD::Instance();
    if (!hud) return;
    // The call started on the Santa tab ends there.
    hud->ModeGame = ModeOfGame::NormalMode;
    // Santa's video call, prepared in full whatever an earlier call left behind: his clip,
    // the hub's skin, and the camera asked for before it rings, so that the user sees
    // themselves behind the ringing screen from the first call on.
    if (!hud->PrepareCall(kSanta, hud->currentAppId, CallType::videoCall))
        Engine::Log::Warning("Santa's call has no clip to play");
    if (auto* request = FeatureOf<IRequestScreen>(hud->Request)) {
        request->AskForCamera(Showing(), [this] { RingSanta(); });
        return;
    }
    RingSanta();
}

void HomeUI::RingSanta() {
    if (HUD* hud = HUD::Instance()) hud->OpenCall();
    SetDone();
}

void HomeUI::OpenRandomCallScene() {
    m_checkPermissionScene = checkPermissionScene::Call;
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    store.SetInt("first_call", store.GetInt("rate", 0) + 1);
    store.Save();
    if (HUD* hud = HUD::Instance()) hud->OpenCall();
}

void HomeUI::OpenRequestScene() {
    if (!ClaimStarter()) return;
    m_checkPermissionScene = checkPermissionScene::Schedule;
    AdThen(this, "call_santa", &HomeUI::ToRequest);
}

void HomeUI::ToRequest() {
    SetDone();
    if (HUD* hud = HUD::Instance()) hud->OpenRequestScene();
}

void HomeUI::ScheduleSantaCall() {
    if (!ClaimStarter()) return;
    m_checkPermissionScene = checkPermissionScene::Schedule;
    AdThen(this, "call_santa", &HomeUI::ToSantaRequest);
}

void HomeUI::ToSantaRequest() {
    SetDone();
    HUD* hud = HUD::Instance();
    if (!hud) return;
    // The Santa tab schedules a call from Santa, whoever was picked for an earlier call.
    hud->callType = CallType::videoCall;
    hud->UpdateCharacterId(kSanta);
    // The form's way back and the call's end lead back to the Santa tab.
    hud->ModeGame = ModeOfGame::NormalMode;
    hud->OpenRequestScene(true);
}

void HomeUI::OpenChatScene() {
    if (!ClaimStarter()) return;
    ChatAd();
}

void HomeUI::ChatAd() { AdThen(this, "chat_santa", &HomeUI::ToChatPicker); }

void HomeUI::ToChatPicker() {
    SetDone();
    if (HUD* hud = HUD::Instance()) hud->OpenChatCharacterScene();
}

void HomeUI::OpenOtherCharacterScene(int calltype) {
    if (!ClaimStarter()) return;
    ToCharacterList(static_cast<CallType>(calltype));
}

void HomeUI::ToCharacterList(CallType calltype) {
    HUD* hud = HUD::Instance();
    if (hud) hud->callType = static_cast<CallType>(calltype);
    isClickButton = true;
    SetDone();
    if (hud) hud->OpenOtherCharacterScene();
}

void HomeUI::OpenMyVideoScene() {
    if (!ClaimStarter()) return;
    AdThen(this, "my_video", &HomeUI::ToMyVideos);
}

void HomeUI::ToMyVideos() {
    SetDone();
    if (HUD* hud = HUD::Instance()) hud->OpenMyVideoSence();
}

void HomeUI::OpenSoundScene() {
    if (!ClaimStarter()) return;
    SoundAd();
}

void HomeUI::SoundAd() { AdThen(this, "my_video", &HomeUI::ToSounds); }

void HomeUI::ToSounds() {
    SetDone();
    if (HUD* hud = HUD::Instance()) hud->OpenSoundSelectScene();
}

void HomeUI::OpenKnockDoorScene() {
    if (!ClaimStarter()) return;
    ToKnockDoor();
}

void HomeUI::ToKnockDoor() {
    SetDone();
    if (HUD* hud = HUD::Instance()) hud->OpenKnockDoorScene();
}

void HomeUI::OpenTobrinVideo() {
    if (!ClaimStarter()) return;
    AdThen(this, "video_tob_click", &HomeUI::ToCharacterVideos);
}

void HomeUI::ToCharacterVideos() {
    SetDone();
    Engine::SceneManager::LoadScene("TobrinVideo");
}
