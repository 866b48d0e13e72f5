#include "calls/request/RequestUI.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/AppOpenAdManager.h"
#include "audio/AudioManager.h"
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
            Click();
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
        TurnOn(ToggleAppList, user->DataSave()->currentAppId, "skin");
        TurnOn(ToggleTimeList, user->DataSave()->currentTimeId, "delay");
    }
    if (HUD* hud = HUD::Instance()) hud->currentAppId = appId;

    Engine::Ref<RequestUI> self(this);
    if (btnCall) {
        btnCall->AddListener(
            [self] {
                RequestUI* form = self.Get();
                if (!form) return;
                Click();
                AdsManager::instance->ShowAdUnit(form->Showing().Bind([form] {
                                                     // Without the camera the call is not
                                                     // started: the user presses call again
                                                     // once it is allowed.
                                                     if (form->HasCameraPermission()) form->OnBtnCallClick();
                                                     else form->Showing().StartCoroutine(*form, form->AskForPermissions());
                                                 }),
                                                 "start_call", nullptr, false);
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
    if (auto* call = FeatureOf<ICallScreen>(hud->Call)) call->SetUpUI(appId);
    if (auto* calling = FeatureOf<IScreenCalling>(hud->ScreenCalling)) calling->Init();
    if (TimeCountDown > 0) hud->OpenWaitSence(static_cast<int>(TimeCountDown));
    else hud->OpenCall();
}

bool RequestUI::HasCameraPermission() {
    Engine::Log::Info("Check Permission");
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    // A platform without runtime permissions lets the camera be used.
    return !permissions || permissions->HasPermission(Engine::System::kCameraPermission);
}

void RequestUI::RequestPermission() {
    // Asked for on behalf of the home screen, before this form shows: the sequence is the
    // form's own.
    if (!HasCameraPermission()) StartCoroutine(AskForPermissions());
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

void RequestUI::SetResumeApp() { AppOpenAdManager::ConfigResumeApp = true; }

void RequestUI::ScheduleResumeApp() {
    // The switch is global: it must come back on even when the form is gone by then.
    Tween::DelayedCall(kResumeAppDelay, [] { AppOpenAdManager::ConfigResumeApp = true; }, true);
}

void RequestUI::PermissionCallbacks_PermissionGranted(const std::string&) { ScheduleResumeApp(); }

void RequestUI::PermissionCallbacks_PermissionDenied(const std::string&) {
    ScheduleResumeApp();
    PhysicalBack();
}

void RequestUI::PermissionCallbacks_PermissionDeniedAndDontAskAgain(const std::string&) {
    ScheduleResumeApp();
    PhysicalBack();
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
