/*
 * Shared behaviour of the ringing skins: visibility through the canvas group, buttons that click
 * before they act, and the way to the caller's chat.
 */
#include "calls/incoming/CallWaitingUI.h"

#include "audio/AudioManager.h"
#include "calls/incoming/CallUI.h"
#include "core/assets/CharacterConfig.h"
#include "platform/tween/Tweens.h"
#include "ui/ButtonBase.h"
#include "ui/HUD.h"

void CallWaitingUI::Init(std::function<void()>, std::function<void()>, const UI::Sprite&, const std::string&, CallUI*) {
}

void CallWaitingUI::SetActive(bool isActive) {
    if (!canvasGroup) return;
    // A tween left running would overwrite the alpha set next.
    Tween::Kill(canvasGroup);
    canvasGroup->SetAlpha(isActive ? 1.f : 0.f);
    // An invisible group could still catch touches meant for the chosen skin.
    canvasGroup->SetBlocksRaycasts(isActive);
}

void CallWaitingUI::Hook(ButtonBase* button, std::function<void()> action) {
    if (!button) return;
    button->AddListener(UIAction([action = std::move(action)] {
                            AudioManager::Instance()->PlayOnceShot(SoundType::Click);
                            if (action) action();
                        }),
                        true);
}

void CallWaitingUI::OpenCallerChat(const Engine::Ref<CallUI>& callUI) {
    HUD* hud = HUD::Instance();
    // The config is read at the tap, so the chat follows the current caller.
    if (!hud || !callUI || !callUI->config) return;
    hud->OpenChatScene(callUI->config->scaryCharacter, ChatOpenFrom::Call);
}
