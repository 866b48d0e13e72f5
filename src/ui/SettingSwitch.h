#pragma once
// A switch of the settings panel: a pill that is green with its knob on the right when on,
// grey with the knob on the left when off, and says which. It reads its state each time it is
// shown, so a change made elsewhere (the header's music button) shows here too.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Text.h"

class SettingSwitch : public Engine::Component {
    ENGINE_TYPE("SettingSwitch")
public:
    static constexpr float kKnobTravel = 50;

    // What the switch shows and what a tap does.
    std::function<bool()> read;
    std::function<void()> toggle;
    Engine::Ref<UI::Image> pill;
    Engine::Ref<UI::RectTransform> knob;
    Engine::Ref<UI::Text> state;

    void Toggle();
    void Refresh();
    bool isOn() const { return on_; }

protected:
    void OnEnable() override { Refresh(); }

private:
    bool on_ = false;
};
