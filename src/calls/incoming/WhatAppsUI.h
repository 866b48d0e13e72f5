#pragma once
// The messenger skin built as "WhatApps": the answer icon is swiped up to answer (or tapped,
// where its row does not answer by a swipe), a tap hangs up, and a message button opens the
// chat when the caller has one. During a video call the user's front camera shows through it.

#include <functional>

#include "calls/incoming/CallWaitingUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"
#include "ui/ButtonBase.h"

class WhatAppsUI : public CallWaitingUI {
    ENGINE_TYPE("WhatAppsUI")
public:
    // How far above its resting height the answer icon can be pulled.
    static constexpr float kSwipeRange = 150;

    // Whether the answer icon is swiped up (with its hint showing) rather than tapped.
    bool answerBySwipe = true;

    // The stand-in for the front camera (shared with the camera view, which shows it).
    Engine::Ref<Engine::GameObject> AvatarNull;
    Engine::Ref<ButtonBase> btnDeline;
    // The column the answer icon moves in; its pointer-down starts the drag.
    Engine::Ref<ButtonBase> btnAccept;
    Engine::Ref<ButtonBase> bnMess;
    Engine::Ref<UI::Text> textName;
    Engine::Ref<UI::Image> avatarCharacter;
    bool firstSetup = false;
    // The swipe-up hint.
    Engine::Ref<Engine::GameObject> vector;
    Engine::Ref<Engine::GameObject> voiceImg;
    Engine::Ref<Engine::GameObject> videoImg;
    // The answer icon, a child of btnAccept.
    Engine::Ref<UI::RectTransform> Icon;
    float initY = 0;
    bool checkCAll = false;
    std::function<void()> actionAccept;
    Engine::Vector2 pos;
    // The caller's picture over the whole skin during a voice call.
    Engine::Ref<UI::Image> background;

    void Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
              const std::string& nametext, CallUI* callUI) override;

protected:
    void Start() override;
    void Update() override;

private:
    void BeginDrag();
    void EndDrag();
};
