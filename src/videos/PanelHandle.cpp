/*
 * Plays the panel's animator states and keeps one hide timer, which each showing restarts and
 * FixedPanel cancels.
 */
#include "videos/PanelHandle.h"

#include "platform/engine/GameObject.h"

void PanelHandle::Play(const char* state) {
    if (UI::Animator* animator = animatorPanel.Get()) animator->Play(state);
}

void PanelHandle::SetShowPanel() {
    Play("PanelHandleApear");
    // Without this stop, the timer of an earlier tap would hide the panel too soon.
    StopCoroutine(hide_);
    if (gameObject()->activeInHierarchy()) hide_ = StartCoroutine(IEHideLater());
}

Engine::IEnumerator PanelHandle::IEHideLater() {
    co_await Engine::WaitForSecondsRealtime(kShowSeconds);
    HidePanel();
}

void PanelHandle::HidePanel() { Play("PanelHandleDisapear"); }

void PanelHandle::FixedPanel() {
    StopCoroutine(hide_);
    Play("PanelIdle");
}
