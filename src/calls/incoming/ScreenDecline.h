#pragma once
// The declined view of the ringing screen: the caller's picture over a backdrop of the same
// picture, and the caller's name. Missing parts are found under the children "Avatar" and
// "Name".

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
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
