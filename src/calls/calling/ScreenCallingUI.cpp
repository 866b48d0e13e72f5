/*
 * Runs a call from opening to leaving, with isEndCall as the switch between its two states. Open
 * shows the control bar, starts the clip and the camera and clears the flag, which lets Update
 * count the seconds. EndCallActive sets the flag again, fills the card and resets the clock and
 * the clip, and OnClickLeave then closes the screen and opens a character list. The set-up methods
 * hand skin, clip and camera work to the child components and skip it when a reference is missing.
 */
#include "calls/calling/ScreenCallingUI.h"

#include <cstdio>
#include <memory>

#include "ads/AdsManager.h"
#include "audio/SoundManager.h"
#include "calls/calling/CameraPreview.h"
#include "calls/calling/PopupEndCall.h"
#include "calls/calling/SetUpVoiceCall.h"
#include "calls/calling/UIButtonAnim.h"
#include "calls/calling/VideoManager.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"

// Gives null when there is no hub or its screen is of another type, so callers must check the
// result.
ScreenCallingUI* ScreenCallingUI::OfHub() {
    HUD* hud = HUD::Instance();
    return hud ? dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get()) : nullptr;
}

std::string ScreenCallingUI::FormatTime(int seconds) {
    // Negative input counts as 0. There is no hours field, so minutes run on past 59: 75 gives
    // "01:15" and 3600 gives "60:00".
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void ScreenCallingUI::Start() {
    UIBase::Start();
    if (timer) {
        Engine::Color c = timer->color();
        c.a = 1;
        timer->SetColor(c);
    }
    if (m_btnEndCall) {
        Engine::Ref<ScreenCallingUI> self(this);
        m_btnEndCall->AddListener(
            [self] {
                if (self) self->OnClickLeave();
            },
            true);
    }
    ShowControlBar(false);
    if (m_PopUpEndCall) m_PopUpEndCall->SetActive(false);
    if (popupSaving) popupSaving->SetActive(false);
}

bool ScreenCallingUI::SetUpVideoCall(int id) {
    Engine::Log::Info("Set up video call");
    return m_videoManager && m_videoManager->ChangeVideoSceneCall(id);
}

bool ScreenCallingUI::CanSetUpVideoCall(int id) const { return m_videoManager && m_videoManager->HasVideoFor(id); }

void ScreenCallingUI::SetupUIApp() {
    HUD* hud = HUD::Instance();
    if (!hud || !m_AppBackGround) return;
    // Any call type other than videoCall is treated as voice, and the overlay is told to cover the
    // video.
    if (auto* overlay = m_AppBackGround->GetComponent<SetUpVoiceCall>())
        overlay->Init(hud->callType != CallType::videoCall);
}

void ScreenCallingUI::ChangeUIApp() {
    if (!m_UIButtonAnim) return;
    m_UIButtonAnim->SetupPosition();
    m_UIButtonAnim->FirstSetup();
}

void ScreenCallingUI::Init() {
    if (m_cameraPreview) m_cameraPreview->Init();
}

void ScreenCallingUI::InitCamera() {
    // The prefab builds the skin's group at alpha 0, so the overlay stays invisible until this
    // raises it.
    if (m_AppBackGround) m_AppBackGround->SetAlpha(1);
    if (popupSaving) popupSaving->SetActive(false);
    if (m_cameraPreview) m_cameraPreview->StartCamera();
}

void ScreenCallingUI::Open() {
    UIBase::Open();
    Engine::TaskScope& showing = Showing();
    // A call left by the back key still had its card up.
    if (m_PopUpEndCall) m_PopUpEndCall->SetActive(false);
    if (auto* mrec = Engine::Service<ICollapsibleMrec>::TryGet()) mrec->Show();
    ShowControlBar(true);
    // The camera may have been allowed while the call rang: the row is laid out again for
    // what the camera can do now (a voice call keeps its camera-off row).
    if (m_UIButtonAnim && !m_UIButtonAnim->turnOff) m_UIButtonAnim->SetupPosition();
    // The clip waiting for its preparation does not start after the call has been left.
    if (m_videoManager) showing.Add(m_videoManager->PlayVideo());
    if (m_cameraPreview) {
        m_cameraPreview->Restart();
        // Leaving the call stops the user's camera, however the call was left.
        Engine::Ref<CameraPreview> preview = m_cameraPreview;
        // The cleanup is tied to this showing rather than to one exit path, and it checks its own
        // reference to the preview in case that has gone by then.
        showing.Hold(
            [preview] {
                if (preview) preview->Stop();
            },
            nullptr);
    }
    // From here Update counts and EndCallActive can act; until the first Open the flag's initial
    // true keeps both idle.
    isEndCall = false;
}

void ScreenCallingUI::PhysicalBack() {
    if (!isShowing) return;
    // A running call is only handed to the control bar's hang-up handler here; leaving takes
    // another press once isEndCall is set.
    if (!isEndCall) {
        if (m_UIButtonAnim) m_UIButtonAnim->OnBtnEndCall();
        return;
    }
    OnClickLeave();
}

// Counts down from 1 and adds a second when the countdown reaches 0 or less. With frames of 0.4 s
// it goes 1, 0.6, 0.2, -0.2, so the third frame ticks. A new call starts with the countdown
// already out, so its first frame shows "00:01".
void ScreenCallingUI::Update() {
    if (isEndCall) return;
    if (!cd_countdown.IsOut()) cd_countdown.Cd();
    if (!cd_countdown.IsOut()) return;
    cd_countdown.StartCd(1);
    ++time_;
    if (timer) timer->SetText(FormatTime(time_));
}

// Alpha, raycasts and interaction change together, so a hidden bar takes no taps. The object
// itself stays active.
void ScreenCallingUI::ShowControlBar(bool show) {
    if (!m_UIButtonAnim) return;
    if (auto* group = m_UIButtonAnim->GetComponent<UI::CanvasGroup>()) {
        group->SetAlpha(show ? 1 : 0);
        group->SetBlocksRaycasts(show);
        group->SetInteractable(show);
    }
}

void ScreenCallingUI::EndCallActive() {
    // The clip may end while a hang-up waits for its ad, and the hang-up may be tapped twice:
    // the call ends once (one rate prompt, one card).
    if (isEndCall) return;
    // Set before the work below, so a repeated call returns early and Update stops counting.
    isEndCall = true;
    if (m_PopUpEndCall) m_PopUpEndCall->SetActive(true);
    AdsManager::instance->ShowMRECsBottom();
    HUD* hud = HUD::Instance();
    if (hud) hud->ShowRate();
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    // Without a hub or a character list there is no config, and the card opens with the content it
    // already had.
    std::shared_ptr<CharacterConfig> config = characters && hud ? characters->GetConfig(hud->characterCallID) : nullptr;
    if (m_PopUpEndCall && config)
        if (auto* card = m_PopUpEndCall->GetComponent<PopupEndCall>())
            card->SetData(ContentSprite::Load(config->icon), config->nameCharacter);
    ShowControlBar(false);
    time_ = 0;
    // The next call's first tick comes on its first frame, as this one's did.
    cd_countdown.EndImmediate();
    if (timer) timer->SetText(FormatTime(0));
    if (m_videoManager) {
        m_videoManager->LoadingActive();
        m_videoManager->ReleaseVideo();
    }
    if (hud)
        if (auto* call = FeatureOf<ICallScreen>(hud->Call)) call->UnlockScene(true);
}

void ScreenCallingUI::OnClickLeave() {
    // A leave waiting for its ad takes no second tap.
    if (!Showing().Claim("leave")) return;
    Engine::Log::Info("End calll");
    // The whole exit sits in the callback, so the screen stays open until ShowAdUnit runs it.
    AdsManager::instance->ShowAdUnit(Showing().Bind([this] {
        AdsManager::instance->ShowMRECsHandle();
        if (m_cameraPreview) m_cameraPreview->Stop();
        UIBase::Close();
        SoundManager::Instance()->StopSound();
        if (HUD* hud = HUD::Instance()) {
            if (hud->OpenFromChatScene) hud->OpenChatCharacterScene();
            else hud->OpenOtherCharacterScene();
        }
        if (m_PopUpEndCall) m_PopUpEndCall->SetActive(false);
        ShowControlBar(false);
    }),
                                     "end_call", nullptr, false);
}

void ScreenCallingUI::FlipCamera() {
    if (m_cameraPreview) m_cameraPreview->FlipCamera();
}

// Each part is moved on its own, so a missing label does not keep the camera picture from its
// place.
void ScreenCallingUI::Decord(Engine::Vector2 timerPos, Engine::Vector2 webCamPos) {
    if (timer)
        if (auto* rt = UI::RectTransform::Of(timer->gameObject())) rt->SetPosition(timerPos);
    if (m_cameraPreview)
        if (auto* rt = UI::RectTransform::Of(m_cameraPreview->gameObject())) rt->SetPosition(webCamPos);
}

void ScreenCallingUI::HideTimer(bool isOn) {
    if (!timer) return;
    timerFade_.Kill();
    // True fades the label in to alpha 1 and false fades it out to 0.
    timerFade_ = Tween::Fade(Engine::Ref<UI::Graphic>(timer.Get()), isOn ? 1.0f : 0.0f, 1.0f);
}
