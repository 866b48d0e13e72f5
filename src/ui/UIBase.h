#pragma once
// A full screen of the main scene. It fades in over the screen before it and, once it is fully
// shown, closes the hub's previous screen; it fades out when closed. Between Open() and the end
// of its fade it is visible but takes no input and is not yet showing. The back key reaches it
// through the hub; by default it goes home.

#include "platform/engine/Ref.h"
#include "platform/tween/Handle.h"
#include "platform/gui/CanvasGroup.h"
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

protected:
    void Start() override;
    void OnDestroy() override;
    void LoadComponents() override;

private:
    void OnOpened();

    // The fade in progress; a later Open() or Close() replaces it, so a screen closed while it
    // was still fading in never ends up showing (and taking input) while transparent.
    Tween::Handle fade_;
};
