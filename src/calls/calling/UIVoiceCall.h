#pragma once
// One skin's voice overlay: the character's name and picture, the full-screen picture that
// hides the video in voice mode, and where this skin puts the call time and the camera picture.

#include <string>

#include "core/assets/ContentRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"

class UIVoiceCall : public Engine::Component {
    ENGINE_TYPE("UIVoiceCall")
public:
    Engine::Ref<UI::Text> nameText;
    Engine::Ref<UI::Image> avatarImg;
    Engine::Ref<UI::Image> backgroundImg;
    Engine::Ref<UI::RectTransform> timeAnchor;
    Engine::Ref<UI::RectTransform> webCamAnchor;
    // This skin shows the call time only in voice mode.
    bool hideTimer = false;

    void Init(const std::string& name, const ContentRef& avatar);
    // isOn: voice mode.
    void TurnOnCamera(bool isOn);
};
