#pragma once
// The frame around the MREC in the bottom slot: a panel with a close button that shows the
// MREC for 5 s and then hands the slot back to the mediation banner, whose reload timer brings
// the frame back later. The frame lies inside the slot, beside the MREC, never over the app,
// and it never shows empty: it is visible only while the MREC is on screen. Its close button
// takes the MREC away too.

#include "ads/ICollapsibleMrec.h"
#include "core/framework/MonoSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace UI {
class Button;
}

class MRECCollapController : public MonoSingleton<MRECCollapController>, public ICollapsibleMrec {
    ENGINE_TYPE("MRECCollapController")
public:
    // Above the app's canvases, below the app-open cover and the ad SDKs' overlay.
    static constexpr int kSortingOrder = 20000;
    // How long the framed MREC stays, in seconds of game time.
    static constexpr float kShowSeconds = 5.0f;
    // The wait before the frame comes up, in seconds of real time.
    static constexpr float kShowDelay = 0.75f;

    // The panel around the MREC.
    Engine::Ref<Engine::GameObject> _content;
    Engine::Ref<UI::Button> _btnClose;

    // Builds the frame's canvas (it survives scene changes), the frame hidden.
    static MRECCollapController* Create();

    // ICollapsibleMrec
    void Show() override;
    void Hide();

    // The frame is wanted (between its delayed start and its end) and on screen now.
    bool IsShowing() const;
    bool hideTimerRunning() const { return hideTimer_.IsRunning(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool MrecOnScreen() const;
    void SetContent(bool visible);
    Engine::IEnumerator I_Show();
    Engine::IEnumerator I_HideTimer();

    bool wanted_ = false;
    Engine::Coroutine hideTimer_;
};
