#pragma once
// The player's control panel: shown on a tap and hidden again 3 s later, or held shown (while
// paused, after a video ends). Its animator plays "PanelHandleApear", "PanelHandleDisapear" and
// "PanelIdle".

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Animator.h"

class PanelHandle : public Engine::Component {
    ENGINE_TYPE("PanelHandle")
public:
    static constexpr float kShowSeconds = 3.f;

    Engine::Ref<UI::Animator> animatorPanel;

    // Shows the panel and hides it kShowSeconds later (real time), unless shown again before.
    void SetShowPanel();
    void HidePanel();
    // Keeps the panel shown: no pending hide.
    void FixedPanel();
    bool HidePending() const { return hide_.IsRunning(); }

private:
    Engine::IEnumerator IEHideLater();
    void Play(const char* state);

    Engine::Coroutine hide_;
};
