/*
 * Holds the widgets of one ringing skin and the flag that limits button hooking to the first Init.
 */
#pragma once
// The messenger skin built as "Telegram" (the light-blue one): tap to answer or hang up.

#include "calls/incoming/CallWaitingUI.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/AspectRatioFitter.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"

class TelegramUI : public CallWaitingUI {
    ENGINE_TYPE("TelegramUI")
public:
    Engine::Ref<UI::AspectRatioFitter> aspectRatioFitter;
    Engine::Ref<ButtonBase> btnDeline;
    Engine::Ref<ButtonBase> btnAccept;
    Engine::Ref<UI::Text> name;
    Engine::Ref<UI::Image> avatarCharacter;
    // Set by the first Init; while it is true, Init refreshes the view and leaves the buttons
    // alone.
    bool firstSetup = false;
    // Init turns one of these two on and the other off.
    Engine::Ref<Engine::GameObject> videoCall;
    Engine::Ref<Engine::GameObject> voiceCall;

    void Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
              const std::string& nametext, CallUI* callUI) override;
};
