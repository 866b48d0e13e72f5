#pragma once
// A press widget that reports the finger going down (onHold) and up (onRelease), and clicks at
// most once until it is enabled again or reset.

#include "platform/engine/Component.h"
#include "platform/gui/EventData.h"
#include "ui/ActionEvent.h"

class HoldButton : public Engine::Component,
                   public UI::IPointerDownHandler,
                   public UI::IPointerUpHandler,
                   public UI::IPointerClickHandler {
    ENGINE_TYPE("HoldButton")
public:
    bool interactable = true;
    ActionEvent onClick;
    ActionEvent onHold;
    ActionEvent onRelease;

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnPointerClick(UI::PointerEventData& eventData) override;
    virtual void SetState(bool enable) { interactable = enable; }
    virtual void InvokeOnClick() { onClick.Invoke(); }
    virtual void InvokeOnHold() { onHold.Invoke(); }
    virtual void InvokeOnRelease() { onRelease.Invoke(); }

    // Lets the button click once more.
    void ResetInvokeState() { invoked = false; }
    // Takes out every click listener (resetAll) or only earlier registrations of the action,
    // then adds it.
    void AddListener(const UIAction& action, bool resetAll) { onClick.AddListener(action, resetAll); }
    void AddHoldEvent(const UIAction& action) { onHold.AddListener(action); }
    void AddReleaseEvent(const UIAction& action) { onRelease.AddListener(action); }

protected:
    void OnEnable() override { ResetInvokeState(); }

private:
    bool invoked = false;
    bool pointerDown = false;
};
