#include "calls/request/RequestUI.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/AppOpenAdManager.h"
#include "audio/AudioManager.h"
#include "calls/CameraPermission.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/data/DataManager.h"
#include "core/data/DataUser.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/IPermissionService.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

namespace {

void Click() { AudioManager::Instance()->PlayOnceShot(SoundType::Click); }

Nocturo::DataUser* User() { return Nocturo::DataManager::Instance()->GetData<Nocturo::DataUser>(); }

}  // namespace

void RequestUI::HookToggles(const std::vector<Engine::Ref<UI::Toggle>>& toggles, void (RequestUI::*onChosen)(int)) {
    for (size_t i = 0; i < toggles.size(); ++i) {
        UI::Toggle* toggle = toggles[i].Get();
        if (!toggle) continue;
        int id = static_cast<int>(i);
        toggle->onValueChanged.AddListener(this, [this, id, onChosen](bool on) {
            if (!restoringChoices_) Click();
            if (on) (this->*onChosen)(id);
        });
    }
}

void RequestUI::ChooseTime(int id) {
    timeId = id;
    SetUpTimeCountdown(id);
    Engine::Log::Info("Active i = " + std::to_string(timeId));
}

void RequestUI::ChooseApp(int id) {
    appId = id;
    Engine::Log::Info("Active a = " + std::to_string(appId));
}

void RequestUI::TurnOn(const std::vector<Engine::Ref<UI::Toggle>>& toggles, int id, const char* what) {
    if (id < 0 || id >= static_cast<int>(toggles.size()) || !toggles[static_cast<size_t>(id)]) {
        Engine::Log::Warning("The saved {0} {1} is not on the call request form: the first one is chosen", what, id);
        id = 0;
    }
    if (!toggles.empty() && toggles[static_cast<size_t>(id)]) toggles[static_cast<size_t>(id)]->SetIsOn(true);
}

void RequestUI::AddEvent() {
    HookToggles(ToggleTimeList, &RequestUI::ChooseTime);
    HookToggles(ToggleAppList, &RequestUI::ChooseApp);
    if (Nocturo::DataUser* user = User(); user && user->DataSave()) {
        restoringChoices_ = true;
        TurnOn(ToggleAppList, user->DataSave()->currentAppId, "skin");
        TurnOn(ToggleTimeList, user->DataSave()->currentTimeId, "delay");
        restoringChoices_ = false;
    }
    if (HUD* hud = HUD::Instance()) hud->currentAppId = appId;

    Engine::Ref<RequestUI> self(this);
    if (btnCall) {
        btnCall->AddListener(
            [self] {
                RequestUI* form = self.Get();
                // One tap, one call: a second tap while the first is carried out does nothing.
                if (!form || !form->ClaimStarter()) return;
                Click();
                AdsManager::instance->ShowAdUnit(form->Showing().Bind([form] { form->StartCall(); }), "start_call",
                                                 nullptr, false);
            },
            true);
    }
    if (btnBack) {
        btnBack->AddListener(
            [self] {
                if (!self) return;
                self->SaveConfig();
                self->PhysicalBack();
            },
            true);
    }
}

void RequestUI::Open() {
    UIBase::Open();
    ShowCharacter();
    ShowCameraNote();
}

void RequestUI::StartCall() {
    HUD* hud = HUD::Instance();
    const bool video = !hud || hud->callType == CallType::videoCall;
    // A voice call needs no camera; a camera the user refused leaves the call without their
    // picture (the form has said so) rather than keeping them from calling.
    if (!video || HasCameraPermission() || CameraPermission::Refused()) {
        OnBtnCallClick();
        return;
    }
    // The call goes on once the question is answered, whatever the answer.
    Showing().Claim(kCallOnAnswer);
    Showing().StartCoroutine(*this, AskForPermissions());
}

void RequestUI::ShowCameraNote() {
    if (!cameraNote) return;
    HUD* hud = HUD::Instance();
    const bool video = !hud || hud->callType == CallType::videoCall;
    cameraNote->gameObject()->SetActive(video && CameraPermission::Refused());
}

void RequestUI::ShowCharacter() {
    HUD* hud = HUD::Instance();
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    std::shared_ptr<CharacterConfig> config = hud && characters ? characters->GetConfig(hud->characterCallID) : nullptr;
    if (!config) return;
    if (textName) textName->SetText(config->nameCharacter);
    UI::Sprite face = ContentSprite::Load(config->roundIcon.IsSet() ? config->roundIcon : config->icon);
    if (avatar) avatar->SetSprite(face);
    for (const Engine::Ref<UI::Image>& preview : previewFaces) {
        if (preview && face) preview->SetSprite(face);
    }
}

void RequestUI::SetUpTimeCountdown(int id) {
    if (id >= 0 && id < static_cast<int>(std::size(kDelays))) TimeCountDown = static_cast<float>(kDelays[id]);
}

void RequestUI::SaveConfig() {
    if (HUD* hud = HUD::Instance()) hud->UpdateCurrentAppId(appId);
    if (Nocturo::DataUser* user = User()) user->SetUpUIAndTimeId(timeId, appId);
}

void RequestUI::OnBtnCallClick() {
    SaveConfig();
    HUD* hud = HUD::Instance();
    if (!hud) return;
    // The whole call is prepared here, for the character shown on the form: nothing an
    // earlier call left behind rings in its place.
    if (!hud->PrepareCall(hud->characterCallID, appId, hud->callType)) {
        Engine::Log::Warning("The call has no clip to play yet");
        ReleaseStarter();
        hud->ShowDownloadWaiting();
        return;
    }
    if (TimeCountDown > 0) hud->OpenWaitSence(static_cast<int>(TimeCountDown));
    else hud->OpenCall();
}

bool RequestUI::HasCameraPermission() {
    Engine::Log::Info("Check Permission");
    return CameraPermission::Granted();
}

void RequestUI::RequestPermission() {
    // Asked for on behalf of the home screen, before this form shows: the sequence is the
    // form's own. Only a video call needs the camera, and a refusal is not asked again.
    HUD* hud = HUD::Instance();
    if (hud && hud->callType != CallType::videoCall) return;
    if (!HasCameraPermission() && !CameraPermission::Refused()) StartCoroutine(AskForPermissions());
}

Engine::IEnumerator RequestUI::AskForPermissions() {
    if (!permission) {
        if (auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet()) {
            // Coming back from the system dialog is not a return to the app: no app-open ad.
            AppOpenAdManager::ConfigResumeApp = false;
            Engine::Ref<RequestUI> self(this);
            Engine::System::PermissionCallbacks callbacks;
            callbacks.onGranted = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionGranted(name);
            };
            callbacks.onDenied = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionDenied(name);
            };
            callbacks.onDeniedAndDontAskAgain = [self](const std::string& name) {
                if (self) self->PermissionCallbacks_PermissionDeniedAndDontAskAgain(name);
            };
            permissions->RequestPermission(Engine::System::kCameraPermission, std::move(callbacks));
        }
    }
    // The answer arrives through the callbacks; the sequence has nothing more to wait for.
    co_return;
}

void RequestUI::AskForCamera(Engine::TaskScope& scope, std::function<void()> then) {
    if (CameraPermission::Granted() || CameraPermission::Refused()) {
        if (then) then();
        return;
    }
    // As for the form's own question: no app-open ad when the app regains focus after it.
    AppOpenAdManager::ConfigResumeApp = false;
    Engine::Ref<RequestUI> self(this);
    CameraPermission::Ask(scope, [self, then](bool) {
        if (RequestUI* form = self.Get()) {
            form->ScheduleResumeApp();
            form->ShowCameraNote();
        }
        if (then) then();
    });
}

void RequestUI::SetResumeApp() { AppOpenAdManager::ConfigResumeApp = true; }

void RequestUI::ScheduleResumeApp() {
    // The switch is global: it must come back on even when the form is gone by then.
    Tween::DelayedCall(
        kResumeAppDelay, [] { AppOpenAdManager::ConfigResumeApp = true; }, true);
}

void RequestUI::PermissionCallbacks_PermissionGranted(const std::string&) {
    ScheduleResumeApp();
    OnCameraAnswer(true);
}

void RequestUI::PermissionCallbacks_PermissionDenied(const std::string&) {
    ScheduleResumeApp();
    OnCameraAnswer(false);
}

void RequestUI::PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string&) {
    ScheduleResumeApp();
    OnCameraAnswer(false);
}

void RequestUI::OnCameraAnswer(bool granted) {
    CameraPermission::NoteAnswer(granted);
    ShowCameraNote();
    // Answered for the call button: the call goes on, with or without the user's picture.
    // The user stays on the form when it was refused, to read why their picture is missing,
    // and calls with the next tap.
    if (!Showing().IsClaimed(kCallOnAnswer)) return;
    Showing().Release(kCallOnAnswer);
    if (granted) OnBtnCallClick();
    else ReleaseStarter();
}

void RequestUI::PhysicalBack() {
    // A second back while the first waits for its ad leaves once.
    if (!Showing().Claim(kBack)) return;
    Click();
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        isShowing = false;
        if (Group) Group->SetBlocksRaycasts(false);
        // Back where the form was opened from: home's Santa
        // tab, or the call list.
        if (HUD* hud = HUD::Instance()) {
            if (hud->RequestOpenedFromHome()) hud->OpenHome();
            else hud->OpenOtherCharacterScene();
        }
    }),
                                     "back", nullptr, false);
}
