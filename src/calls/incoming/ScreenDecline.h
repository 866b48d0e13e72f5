#pragma once
// The declined view of the ringing screen: the caller's picture over a backdrop of the same
// picture, and the caller's name. Missing parts are found under the children "Avatar" and
// "Name".

#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/SetupBehaviour.h"

class ScreenDecline : public SetupBehaviour {
    ENGINE_TYPE("ScreenDecline")
public:
    Engine::Ref<UI::Image> avatar;
    Engine::Ref<UI::Image> avatarBG;
    Engine::Ref<UI::Text> textName;

    void SetData(const UI::Sprite& avatarSprite, const std::string& text);

protected:
    void LoadComponents() override;
};
