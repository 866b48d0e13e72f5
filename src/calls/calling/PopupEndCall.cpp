/*
 * Fills the call-ended card: SetData puts one icon on both pictures and the name in the label, and
 * LoadComponents looks up only references that are still empty.
 */
#include "calls/calling/PopupEndCall.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void PopupEndCall::LoadComponents() {
    if (!imageLogo) {
        if (Engine::GameObject* child = gameObject()->Find("imgLogo")) imageLogo = child->GetComponent<UI::Image>();
        Engine::Log::Info("Reset imageLogo in {0}", GetTypeName());
    }
    if (!textName) {
        if (Engine::GameObject* child = gameObject()->Find("tmpName")) textName = child->GetComponent<UI::Text>();
        Engine::Log::Info("Reset textName in {0}", GetTypeName());
    }
}

void PopupEndCall::SetData(const UI::Sprite& icon, const std::string& text) {
    if (imageLogo) imageLogo->SetSprite(icon);
    // LoadComponents does not look this one up, so whoever builds the card must set it.
    if (imageBG) imageBG->SetSprite(icon);
    if (textName) textName->SetText(text);
}
