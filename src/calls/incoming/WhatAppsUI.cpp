/*
 * Sets up the ringing view for a call and turns a press on the answer column into a swipe. Init
 * refreshes the view each time but hooks the buttons once; in swipe mode the pointer-down trigger
 * calls BeginDrag, which sets checkCAll, and Update then moves the icon until the finger lifts. An
 * icon left above its resting height runs actionAccept, otherwise the hint returns. Start has to
 * read that resting height before a drag moves the icon.
 */
#include "calls/incoming/WhatAppsUI.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "calls/incoming/CallUI.h"
#include "calls/incoming/PointerDownTrigger.h"
#include "core/assets/CharacterConfig.h"
#include "platform/engine/Log.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "ui/HUD.h"

namespace {

bool HasChatScript(const CharacterConfig* character) {
    return character && character->questionAndAnswerAsset && !character->questionAndAnswerAsset->dataList.empty();
}

}  // namespace

void WhatAppsUI::Start() {
    if (Icon) initY = Icon->localPosition().y;
}

void WhatAppsUI::Init(std::function<void()> accept, std::function<void()> cancel, const UI::Sprite& avatarImg,
                      const std::string& nametext, CallUI* callUI) {
    CallUI_ = callUI;
    HUD* hud = HUD::Instance();
    // Without a HUD the call is treated as a video call, so the voice picture in the background
    // stays hidden.
    bool video = !hud || hud->callType == CallType::videoCall;
    if (voiceImg) voiceImg->SetActive(!video);
    if (videoImg) videoImg->SetActive(video);
    if (background) {
        background->gameObject()->SetActive(!video);
        background->SetSprite(avatarImg);
    }
    if (AvatarNull) AvatarNull->SetActive(false);
    if (vector) vector->SetActive(answerBySwipe);
    if (avatarCharacter) avatarCharacter->SetSprite(avatarImg);
    if (textName) textName->SetText(nametext);
    if (firstSetup) return;
    firstSetup = true;
    Hook(btnDeline.Get(), [cancel = std::move(cancel)] {
        Engine::Log::Info("Cancel");
        if (cancel) cancel();
    });
    if (btnAccept && !answerBySwipe) {
        // Looks actionAccept up at the tap, because it is assigned further down, after this hook
        // is made.
        Hook(btnAccept.Get(), [self = Engine::Ref<WhatAppsUI>(this)] {
            if (self && self->actionAccept) self->actionAccept();
        });
    } else if (btnAccept) {
        auto* trigger = btnAccept->GetComponent<PointerDownTrigger>();
        if (!trigger) trigger = btnAccept->gameObject()->AddComponent<PointerDownTrigger>();
        Engine::Ref<WhatAppsUI> self(this);
        trigger->onPointerDown = [self] {
            if (WhatAppsUI* skin = self.Get()) skin->BeginDrag();
        };
    }
    actionAccept = std::move(accept);
    // Decided once, for the character of this first call: later callers keep this state.
    if (bnMess) {
        if (!HasChatScript(callUI ? callUI->config.get() : nullptr)) {
            bnMess->SetState(false);
        } else {
            Engine::Ref<CallUI> caller(callUI);
            Hook(bnMess.Get(), [caller] { OpenCallerChat(caller); });
        }
    }
}

void WhatAppsUI::BeginDrag() {
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    checkCAll = true;
    if (vector) vector->SetActive(false);
    // A drag still going when the ringing screen is left ends there: the icon goes back and
    // the finger lifted later answers nothing.
    if (CallUI* call = CallUI_.Get()) {
        Engine::Ref<WhatAppsUI> self(this);
        call->Showing().Hold(
            [self] {
                if (self) self->EndDrag();
            },
            [self] { return self && self->checkCAll; });
    }
}

void WhatAppsUI::EndDrag() {
    checkCAll = false;
    if (Icon) Icon->SetLocalPosition({0, initY});
    if (vector) vector->SetActive(true);
}

void WhatAppsUI::Update() {
    if (!checkCAll || !Icon || !btnAccept) return;
    if (UI::Input::GetMouseButton()) {
        UI::RectTransform* area = UI::RectTransform::Of(btnAccept->gameObject());
        pos = area->WorldToLocal().Apply(UI::Screen::ScreenToCanvas(UI::Input::mousePosition()));
        // Keeps the icon between its resting height and 150 above it: with initY at -60, a finger
        // at 200 gives 90 and one at -100 gives -60.
        float y = std::clamp(pos.y, initY, initY + kSwipeRange);
        Icon->SetLocalPosition({0, y});
        return;
    }
    checkCAll = false;
    // Has to be read before the icon is put back on the next line; even a slight upward pull
    // counts as an answer.
    bool answered = Icon->localPosition().y > initY;
    Icon->SetLocalPosition({0, initY});
    // After an answer the hint stays hidden; the next Init shows it again when the skin answers by
    // swipe.
    if (answered) {
        if (actionAccept) actionAccept();
    } else if (vector) {
        vector->SetActive(true);
    }
}
