#pragma once
// The messenger skin built as "Facebook" (the violet one): tap to answer or hang up, and a
// message button that opens the chat with the caller.

#include "calls/incoming/CallWaitingUI.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"

class FacebookUI : public CallWaitingUI {
    ENGINE_TYPE("FacebookUI")
public:
    Engine::Ref<ButtonBase> btnAccept;
    Engine::Ref<ButtonBase> btnCancel;
    Engine::Ref<ButtonBase> btnMess;
    Engine::Ref<UI::Image> Avatar;
    Engine::Ref<UI::Image> AvatarBG;
    Engine::Ref<Engine::GameObject> nameText;
    Engine::Ref<Engine::GameObject> videoCallImg;
    Engine::Ref<Engine::GameObject> voiceCallImg;
    bool firstSetup = false;

    void Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
              const std::string& nametext, CallUI* callUI) override;
};
