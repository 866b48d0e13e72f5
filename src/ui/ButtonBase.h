#pragma once
// The app's press widget: it shrinks a little while pressed (stepped by the fixed physics step,
// so the press looks the same at any frame rate), plays the sound of its type when clicked
// and runs its listeners. A button that needs the internet does nothing while offline.

#include "audio/ButtonType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector.h"
#include "platform/gui/EventData.h"
#include "ui/ActionEvent.h"

class ButtonBase : public Engine::Component,
                   public UI::IPointerDownHandler,
                   public UI::IPointerUpHandler,
                   public UI::IPointerClickHandler {
    ENGINE_TYPE("ButtonBase")
public:
    // When true the button works only with an internet connection.
    bool IgnoreInternet = true;
    bool interactable = true;
    ActionEvent onClick;

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnPointerClick(UI::PointerEventData& eventData) override;
    virtual void SetState(bool enable) { interactable = enable; }
    // Tints the button's own image, when it has one.
    virtual void SetColor(Engine::Color color);
    // Whether the prefab bound listeners to onClick. The event list does not tell listeners
    // bound by the prefab from those added later, so any listener counts.
    virtual bool HasSubcriber() const { return onClick.GetListenerCount() > 0; }
    virtual void InvokeOnClick();
    virtual Engine::IEnumerator StartClick();

    // Takes out every listener (resetAll) or only earlier registrations of the action, then
    // adds it.
    void AddListener(const UIAction& action, bool resetAll) { onClick.AddListener(action, resetAll); }
    // The one listener of a prefab's button: each press calls method on target, or nothing
    // once target is gone.
    template <class T, class Owner>
    void OnPress(T* target, void (Owner::*method)()) {
        Engine::Ref<T> self(target);
        AddListener(
            [self, method] {
                if (T* live = self.Get()) (live->*method)();
            },
            true);
    }
    void PlaySound();
    void AddEvent(const UIAction& action) { onClick.AddListener(action); }
    void RemoveEvent(const UIAction& action) { onClick.RemoveListener(action); }

    // Prefab builders set the sound through this.
    void SetButtonType(ButtonType type) { buttonType = type; }
    ButtonType GetButtonType() const { return buttonType; }

    // The press animation, tuned by the prefab: the scale it shrinks to (relative to the rest
    // scale), the seconds of fixed steps it takes, and the rest scale taken when it starts.
    float clickScale = 0.95f;
    float ZoomOutTime = 0.1f;
    Engine::Vector3 originScale{1, 1, 1};

protected:
    void Start() override;

private:
    void SetScale(Engine::Vector3 scale);

    ButtonType buttonType = ButtonType::Normal;
    bool pointerDown = false;
    Engine::Coroutine click_;
};
