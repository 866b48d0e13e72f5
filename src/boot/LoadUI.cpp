/*
 * Fades a canvas group in and out and keeps the hub's back key locked around a caller's step.
 * Active takes the lock and starts Open; its delayed call then runs the step and Close, and the
 * lock goes only when the fade-out ends. Both fades share one handle, so starting either kills the
 * other.
 */
#include "boot/LoadUI.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweens.h"
#include "ui/HUD.h"

namespace {
// The hub's back key lock, where the curtain is shown over a hub.
void LockBack(bool locked) {
    if (HUD* hud = Engine::FindObjectOfType<HUD>()) hud->IsLockBack = locked;
}
}  // namespace

void LoadUI::Open() {
    gameObject()->SetAsLastSibling();
    fade_.Kill();
    Engine::Ref<UI::CanvasGroup> group = Group;
    fade_ = Tween::Fade(Group, 1, kFade).SetUpdate(true).SetLink(this).OnComplete([group] {
        if (UI::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(true);
    });
}

void LoadUI::Close() {
    fade_.Kill();
    Engine::Ref<UI::CanvasGroup> group = Group;
    fade_ = Tween::Fade(Group, 0, kFade).SetUpdate(true).SetLink(this).OnComplete([group] {
        if (UI::CanvasGroup* g = group.Get()) g->SetBlocksRaycasts(false);
        LockBack(false);
    });
}

void LoadUI::Active(std::function<void()> onCompleted) {
    LockBack(true);
    Open();
    Engine::Ref<LoadUI> self(this);
    // The hold counts from the call and includes the fade-in: up at 0.3 s, step at 1 s, gone at
    // 1.3 s.
    Tween::DelayedCall(
        kHold,
        [self, onCompleted = std::move(onCompleted)] {
            if (onCompleted) onCompleted();
            // The step may destroy the curtain, so the reference is read only after it.
            if (LoadUI* curtain = self.Get()) curtain->Close();
        },
        true)
        .SetLink(this);
}
