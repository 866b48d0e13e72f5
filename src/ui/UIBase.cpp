#include "ui/UIBase.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/framework/EventDispatcher.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "ui/HUD.h"

void UIBase::Start() { AddEvent(); }

void UIBase::OnDestroy() {
    showing_.Cancel();
    RemoveEvent();
}

void UIBase::LoadComponents() { GetCanvasGroup(); }

void UIBase::GetCanvasGroup() {
    if (Group) return;
    Group = GetComponent<UI::CanvasGroup>();
    Engine::Log::Info("Reset Group in {0}", GetTypeName());
}

void UIBase::Open() {
    gameObject()->SetAsLastSibling();
    fade_.Kill();
    fade_ = Tween::Fade(Group, 1, activeTime).SetLink(this).OnComplete([this] { OnOpened(); });
}

void UIBase::OnOpened() {
    if (Group) Group->SetBlocksRaycasts(true);
    // The hub is placed in the main scene with its screens; without one there is nothing to
    // hand over (the lookup has logged that).
    if (HUD* hud = HUD::Instance()) {
        if (hud->old && hud->old != hud->current) hud->old->Close();
        hud->old = this;
    }
    isShowing = true;
}

void UIBase::Close() {
    isShowing = false;
    showing_.Cancel();
    Group->SetBlocksRaycasts(false);
    fade_.Kill();
    fade_ = Tween::Fade(Group, 0, activeTime);
}

void UIBase::PhysicalBack() {
    // A second back while the first waits for its ad leaves once.
    if (!showing_.Claim(kBack)) return;
    AudioManager::Instance()->PlayOnceShot(SoundType::Click);
    AdsManager::instance->ShowAdUnit(showing_.Bind([this] {
        isShowing = false;
        if (Group) Group->SetBlocksRaycasts(false);
        // Opening home brings the bottom bar back with it.
        if (HUD* hud = HUD::Instance()) hud->OpenHome();
    }),
                                     "back", nullptr, false);
}
