/*
 * Fills one ringing skin with the caller's data on each Init, but hooks its three buttons only the
 * first time.
 */
#include "calls/incoming/FacebookUI.h"

#include "calls/incoming/CallUI.h"
#include "ui/HUD.h"

void FacebookUI::Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
                      const std::string& nametext, CallUI* callUI) {
    CallUI_ = callUI;
    HUD* hud = HUD::Instance();
    // Without a hub the call counts as video, as in CallUI::IAccept.
    bool video = !hud || hud->callType == CallType::videoCall;
    if (videoCallImg) videoCallImg->SetActive(video);
    if (voiceCallImg) voiceCallImg->SetActive(!video);
    if (Avatar) Avatar->SetSprite(avatarImg);
    if (AvatarBG) AvatarBG->SetSprite(avatarImg);
    if (nameText) {
        if (auto* label = nameText->GetComponent<UI::Text>()) label->SetText(nametext);
    }
    // Later calls keep the first callbacks; CallUI builds them alike for the same skin index.
    if (firstSetup) return;
    firstSetup = true;
    Hook(btnAccept.Get(), std::move(accept));
    Hook(btnCancel.Get(), std::move(cancel));
    Engine::Ref<CallUI> caller(callUI);
    Hook(btnMess.Get(), [caller] { OpenCallerChat(caller); });
}
