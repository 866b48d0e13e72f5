#pragma once
// The request form's "Record this call" switch: off until the user turns it on, remembered
// across runs, and turning it on asks for the microphone (refused, the call is still filmed,
// without sound).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Toggle.h"

class RecordCallSwitch : public Engine::Component {
    ENGINE_TYPE("RecordCallSwitch")
public:
    Engine::Ref<UI::Toggle> toggle;
    // The knob drawn while the switch is off.
    Engine::Ref<Engine::GameObject> offKnob;

    // Draws the switch on the form page at centre (canvas points).
    static RecordCallSwitch* Build(Engine::GameObject* page, Engine::Vector2 centre);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void OnChanged(bool on);
    void ShowState(bool on);
    bool hooked_ = false;
};
