#pragma once
// The call-ended card: the character's icon (on its picture and on the tinted plate behind it)
// and name. References left empty by the builder are found under the children "imgLogo" and
// "tmpName".

#include <string>

#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Text.h"
#include "ui/SetupBehaviour.h"

class PopupEndCall : public SetupBehaviour {
    ENGINE_TYPE("PopupEndCall")
public:
    Engine::Ref<UI::Image> imageLogo;
    Engine::Ref<UI::Image> imageBG;
    Engine::Ref<UI::Text> textName;

    void SetData(const UI::Sprite& icon, const std::string& text);

protected:
    void LoadComponents() override;
};
