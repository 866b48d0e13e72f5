/*
 * Drives the chat screen with one character: fills the header, turns taps and typed text into chat
 * lines, and puts an ad before the steps that leave for a call, a request or the previous list.
 * SetCharacterType comes before Open, because Open replays the conversation stored under
 * scaryCharacter. Child lines pass through SendMessage to the column's Receive, while SetData
 * hands a character line straight to Send. Work that finishes after an ad is bound to Showing(),
 * and a claim taken beforehand keeps a second tap from starting it twice.
 */
#include "chat/ChatUI.h"

#include "ads/AdsManager.h"
#include "ads/AppOpenAdManager.h"
#include "chat/ChatView.h"
#include "chat/QuestionView.h"
#include "chat/Utf8Text.h"
#include "core/assets/CharacterConfig.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/ScaryCharacterAsset.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/IPermissionService.h"
#include "platform/tween/Tweens.h"
#include "ui/ContentSprite.h"
#include "ui/HUD.h"
#include "ui/HomeUI.h"

namespace {

// After the camera question, app-open ads stay off this long (coming back from the system
// dialog is not a return to the app).
constexpr float kResumeAppDelay = 5;

// Null when there is no character catalogue, so callers test the result before reading from it.
std::shared_ptr<CharacterConfig> ConfigOf(ScaryCharacter character) {
    ScaryCharacterAsset* characters = ContentCatalogues::Characters();
    return characters ? characters->GetConfig(character) : nullptr;
}

// Without a permission service there is nothing to ask, so the answer is yes and a video call goes
// straight on.
bool CameraAllowed() {
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    return !permissions || permissions->HasPermission(Engine::System::kCameraPermission);
}

}  // namespace

// The column reaches the conversations, the current character and the showing's task scope through
// the pointer given here. Before that, its SpawnMessage can only clear.
void ChatUI::Start() {
    UIBase::Start();
    if (chat) chat->Init(this);
    if (question) question->Init(this);
}

void ChatUI::AddEvent() {
    Engine::Ref<ChatUI> self(this);
    EventDispatcher::Instance()->RegisterListener(EventID::SendMessage, EventCallback([self](const std::any&) {
                                                                            if (self) self->SendMessage();
                                                                        }).BoundTo(this));
    // Skips a button the layout does not have. The listener holds a Ref and looks the screen up at
    // the tap, so a tap after the screen is gone does nothing.
    auto bind = [self](const Engine::Ref<ButtonBase>& button, void (ChatUI::*action)()) {
        if (!button) return;
        button->AddListener(
            [self, action] {
                if (ChatUI* screen = self.Get()) (screen->*action)();
            },
            true);
    };
    bind(send, &ChatUI::SendMessage);
    bind(back, &ChatUI::PhysicalBack);
    bind(btnCall, &ChatUI::OnVoiceCallClick);
    bind(btnVideo, &ChatUI::OnVideoCallClick);
    if (message) {
        message->SetCharacterLimit(kMessageLimit);
        // Submitting from the keyboard takes the same path as the send button and the SendMessage
        // event, so trimming and the empty check apply to all three.
        message->onSubmit.AddListener(this, [self](const std::string&) {
            if (self) self->SendMessage();
        });
    }
}

// The character is recorded even when it has no config. In that case the views get a null script,
// and the header keeps the name and pictures it had.
void ChatUI::SetCharacterType(ScaryCharacter character) {
    scaryCharacter = character;
    std::shared_ptr<CharacterConfig> config = ConfigOf(character);
    QuestionAndAnswerAsset* script = config ? config->questionAndAnswerAsset.Get() : nullptr;
    if (question) question->SetQAAsset(script);
    if (chat) chat->SetQAAsset(script);
    if (!config) {
        Engine::Log::Warning("The chat has no character {0}", static_cast<int>(character));
        return;
    }
    if (textName) textName->SetText(config->nameCharacter);
    if (icon) icon->SetSprite(ContentSprite::Load(config->roundIcon.IsSet() ? config->roundIcon : config->icon));
    if (background) background->SetSprite(ContentSprite::Load(config->ImageCharacter));
}

// Resets what the last showing may have left, an open picture or half-typed text, then rebuilds
// the column from the stored lines. Opening twice does not double the bubbles, since SpawnMessage
// clears first.
void ChatUI::Open() {
    UIBase::Open();
    HUD* hud = HUD::Instance();
    if (auto* call = hud ? FeatureOf<ICallScreen>(hud->Call) : nullptr) call->UnlockScene(true);
    CloseZoom();
    if (message) message->SetText("");
    if (chat) chat->SpawnMessage();
}

void ChatUI::OpenFromMessage(const std::string&) {
    // The popup has put its line into the conversation already; opening shows it with the rest.
    Open();
}

void ChatUI::Close() {
    CloseZoom();
    // The column empties before the showing's work is cut, so an answer still on its way
    // is kept in the conversation.
    if (chat) chat->ClearAllMess();
    UIBase::Close();
}

// The line is stored as the character's and shown without a sound. Empty content only rebuilds the
// chips.
void ChatUI::SetData(const std::string& content) {
    if (question) question->Gen();
    if (!content.empty() && chat) chat->Send(content, true, false);
}

// Text such as "  hi " goes out as "hi". Input that trims to nothing returns early and stays in
// the field.
void ChatUI::SendMessage() {
    if (!message || !chat) return;
    std::string text = Utf8Text::Trim(message->text());
    if (text.empty()) return;
    chat->Receive(text, false);
    message->SetText("");
}

void ChatUI::PhysicalBack() {
    // With the picture viewer open, back only closes it: no claim is taken and no ad shown, so the
    // next back can still leave the chat.
    if (zoomImage && zoomImage->activeSelf()) {
        CloseZoom();
        return;
    }
    // A second back while the first waits for its ad leaves once.
    if (!Showing().Claim(kBack)) return;
    Engine::Ref<ChatUI> self(this);
    AdsManager::instance->ShowAdUnit(Showing().Bind([self] {
        ChatUI* screen = self.Get();
        if (!screen) return;
        AdsManager::instance->ShowMRECsBottom();
        HUD* hud = HUD::Instance();
        if (hud) {
            hud->ModeGame = ModeOfGame::NormalMode;
            hud->OpenFromChatScene = false;
        }
        // The chat is put away step by step here instead of through Close(). ClearAllMess files an
        // answer still on its way, and turning raycasts off keeps this screen from taking touches
        // meant for the next one.
        if (screen->chat) screen->chat->ClearAllMess();
        if (screen->question) screen->question->DeleteButtonReset();
        screen->isShowing = false;
        if (screen->Group) screen->Group->SetBlocksRaycasts(false);
        if (hud) {
            // A chat reached from a call goes back to the other-character screen; every other
            // origin leads to the chat list.
            if (screen->chatOpenFrom == ChatOpenFrom::Call) hud->OpenOtherCharacterScene();
            else hud->OpenChatCharacterScene();
        }
        EventDispatcher::Instance()->PostEvent(EventID::ShowBottmNav);
    }),
                                     "chat_back", nullptr, false);
}

void ChatUI::OnVoiceCallClick() {
    // Tested before callType is written, so a tap while a call is already starting cannot change
    // that call's type.
    if (IsStarterClaimed()) return;
    if (HUD* hud = HUD::Instance()) hud->callType = CallType::voiceCall;
    // A voice call shows no camera, so it asks for none.
    OpenCallScene();
}

void ChatUI::OnVideoCallClick() {
    if (IsStarterClaimed()) return;
    if (HUD* hud = HUD::Instance()) hud->callType = CallType::videoCall;
    if (CameraAllowed()) {
        OpenCallScene();
        return;
    }
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    if (!permissions) return;
    AppOpenAdManager::ConfigResumeApp = false;
    // Once started, this timer belongs to no showing, so closing the chat within the five seconds
    // does not stop app-open ads from coming back.
    auto resume = [] {
        Tween::DelayedCall(
            kResumeAppDelay, [] { AppOpenAdManager::ConfigResumeApp = true; }, true);
    };
    Engine::Ref<ChatUI> self(this);
    Engine::System::PermissionCallbacks callbacks;
    // Allowed: the call the child asked for goes ahead. Refused: the chat stays as it was.
    callbacks.onGranted = Showing().Bind(std::function<void(const std::string&)>([self, resume](const std::string&) {
        resume();
        // Runs the whole click again, now with the camera allowed. This works because the starter
        // is not claimed while the question is up; a claim taken earlier would make the second run
        // return at once.
        if (ChatUI* screen = self.Get()) screen->OnVideoCallClick();
    }));
    callbacks.onDenied = [resume](const std::string&) { resume(); };
    callbacks.onDeniedAndDontAskAgain = [resume](const std::string&) { resume(); };
    permissions->RequestPermission(Engine::System::kCameraPermission, std::move(callbacks));
}

void ChatUI::OpenCallScene() {
    // Claimed before the ad, so taps during the ad are ignored. Only the failing branch below
    // gives the claim back.
    if (!ClaimStarter()) return;
    Engine::Ref<ChatUI> self(this);
    AdsManager::instance->ShowAdUnit(Showing().Bind([self] {
        ChatUI* screen = self.Get();
        HUD* hud = HUD::Instance();
        if (!screen || !hud) return;
        Engine::Log::Info("Open call scene");
        std::shared_ptr<CharacterConfig> config = ConfigOf(screen->scaryCharacter);
        // The character and skin are set on the HUD and both call screens are prepared before
        // OpenCall shows anything. A missing config and a refused character id end in the same
        // branch, with the download notice.
        if (config && hud->UpdateCharacterId(config->index)) {
            hud->currentAppId = kCallSkin;
            auto* calling = FeatureOf<IScreenCalling>(hud->ScreenCalling);
            if (calling) calling->SetupUIApp();
            if (auto* call = FeatureOf<ICallScreen>(hud->Call)) call->SetUpUI(kCallSkin);
            if (calling) calling->Init();
            hud->OpenCall();
            if (screen->question) screen->question->DeleteButtonReset();
        } else {
            // No call: the child stays in the chat and may try again.
            screen->ReleaseStarter();
            hud->ShowDownloadWaiting();
        }
    }),
                                     "call_santa", nullptr, false);
}

// Shares the starter claim with OpenCallScene, so a request and a call cannot both be started. A
// character without a config goes on as index 0.
void ChatUI::OpenRequestScene() {
    if (!ClaimStarter()) return;
    Engine::Log::Info("request ");
    Engine::Ref<ChatUI> self(this);
    AdsManager::instance->ShowAdUnit(Showing().Bind([self] {
        ChatUI* screen = self.Get();
        HUD* hud = HUD::Instance();
        if (!screen || !hud) return;
        std::shared_ptr<CharacterConfig> config = ConfigOf(screen->scaryCharacter);
        int index = config ? config->index : 0;
        hud->UpdateCharacterId(index);
        if (auto* call = FeatureOf<ICallScreen>(hud->Call)) call->Init(index);
        if (auto* home = dynamic_cast<HomeUI*>(hud->Home.Get())) home->OpenRequestScene();
        if (screen->question) screen->question->DeleteButtonReset();
    }),
                                     "request_call", nullptr, false);
}

// The picture goes into the viewer's first child, while the viewer object itself is switched on,
// which is the state PhysicalBack looks at. Moving it to the last sibling draws it over the
// others.
void ChatUI::ImageButtonOnClick(const UI::Sprite& selfieImage) {
    if (!zoomImage) return;
    if (zoomImage->childCount() > 0)
        if (auto* picture = zoomImage->GetChild(0)->GetComponent<UI::Image>()) picture->SetSprite(selfieImage);
    zoomImage->SetActive(true);
    zoomImage->SetAsLastSibling();
}

void ChatUI::CloseZoom() {
    if (zoomImage) zoomImage->SetActive(false);
}

void ChatUI::AskForPicture() {
    if (chat) chat->SendImage();
}
