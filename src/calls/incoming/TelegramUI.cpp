/*
 * Refreshes the picture, the name and the object for the call type on each Init, but hooks the two
 * buttons just once.
 */
#include "calls/incoming/TelegramUI.h"

#include "calls/incoming/CallUI.h"
#include "ui/HUD.h"

void TelegramUI::Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
                      const std::string& nametext, CallUI* callUI) {
    CallUI_ = callUI;
    HUD* hud = HUD::Instance();
    bool video = !hud || hud->callType == CallType::videoCall;
    if (videoCall) videoCall->SetActive(video);
    if (voiceCall) voiceCall->SetActive(!video);
    if (avatarCharacter) avatarCharacter->SetSprite(avatarImg);
    if (name) name->SetText(nametext);
    // Later calls stop here, so the buttons keep the callbacks given to the first Init.
    if (firstSetup) return;
    firstSetup = true;
    Hook(btnDeline.Get(), std::move(cancel));
    Hook(btnAccept.Get(), std::move(accept));
}
