/*
 * Fills one skin's voice overlay with the caller and passes this skin's time and camera anchors to
 * the call screen.
 */
#include "calls/calling/UIVoiceCall.h"

#include "calls/calling/ScreenCallingUI.h"
#include "platform/engine/GameObject.h"
#include "ui/ContentSprite.h"

void UIVoiceCall::Init(const std::string& name, const ContentRef& avatar) {
    if (nameText) nameText->SetText(name);
    UI::Sprite picture = ContentSprite::Load(avatar);
    if (avatarImg) avatarImg->SetSprite(picture);
    if (backgroundImg) backgroundImg->SetSprite(picture);
    ScreenCallingUI* screen = ScreenCallingUI::OfHub();
    if (screen && timeAnchor && webCamAnchor) screen->Decord(timeAnchor->position(), webCamAnchor->position());
}

void UIVoiceCall::TurnOnCamera(bool isOn) {
    if (backgroundImg) backgroundImg->gameObject()->SetActive(isOn);
    // With hideTimer false this passes true in both modes; with it true, only in voice mode.
    if (ScreenCallingUI* screen = ScreenCallingUI::OfHub()) screen->HideTimer(!hideTimer || isOn);
}
