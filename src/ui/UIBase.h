#pragma once
// A full screen of the main scene. It fades in over the screen before it and, once it is fully
// shown, closes the hub's previous screen; it fades out when closed. Between Open() and the end
// of its fade it is visible but takes no input and is not yet showing. The back key reaches it
// through the hub; by default it goes home.
//
// Everything a screen starts while it is shown (delayed calls, sequences, invokes, event
// connections, answers it waits for) goes into its showing's task scope, from the first
// Open() to Close(); closing the screen, or destroying it, cuts it all, so nothing a showing
// started can reach into the next one or into another screen.

#include "platform/engine/Ref.h"
#include "platform/engine/TaskScope.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/tween/Handle.h"
#include "ui/SetupBehaviour.h"

class UIBase : public SetupBehaviour {
    ENGINE_TYPE("UIBase")
public:
    static constexpr float activeTime = 0.3f;

    Engine::Ref<UI::CanvasGroup> Group;
    bool isShowing = false;

    // Screens subscribe and unsubscribe their button handlers here.
    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    virtual void Open();
    virtual void Close();
    // The back key, as the hub hands it on.
    virtual void PhysicalBack();

    void GetCanvasGroup();

    // The work of the current showing. Opening a screen that is already open goes on with
    // the same showing.
    Engine::TaskScope& Showing() { return showing_; }
    const Engine::TaskScope& Showing() const { return showing_; }
    // One tap, one action: the first starter tapped in a showing claims it and the taps that
    // follow, on any starter of the screen, do nothing until the showing ends, or until the
    // starter gives the claim back because the user stays on this screen (ReleaseStarter).
    bool ClaimStarter() { return showing_.Claim(kStarter); }
    void ReleaseStarter() { showing_.Release(kStarter); }
    bool IsStarterClaimed() const { return showing_.IsClaimed(kStarter); }

protected:
    // What a back step claims in its showing.
    static constexpr const char* kBack = "back";

    void Start() override;
    void OnDestroy() override;
    void LoadComponents() override;

private:
    static constexpr const char* kStarter = "starter";

    void OnOpened();

    // The fade in progress; a later Open() or Close() replaces it, so a screen closed while it
    // was still fading in never ends up showing (and taking input) while transparent.
    Tween::Handle fade_;
    Engine::TaskScope showing_;
};
