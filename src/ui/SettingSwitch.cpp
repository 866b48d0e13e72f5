/*
 * Shows a setting as a switch: Toggle runs the given action, then Refresh reads the result back
 * and redraws.
 */
#include "ui/SettingSwitch.h"

#include "ui/PrefabKit.h"

void SettingSwitch::Toggle() {
    if (toggle) toggle();
    Refresh();
}

void SettingSwitch::Refresh() {
    on_ = read && read();
    if (pill) pill->SetColor(on_ ? PrefabKit::Palette::kGreen : Engine::Color(0.42f, 0.42f, 0.50f, 1));
    if (knob) knob->SetAnchoredPosition({on_ ? kKnobTravel : -kKnobTravel, 0});
    if (state) state->SetText(on_ ? "On" : "Off");
}
