#pragma once
// One of the two big choices of page 3, naughty or nice: lit with a burst when chosen, greyed
// when the other one is.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Button.h"
#include "platform/gui/Image.h"
#include "platform/gui/ParticleSystem.h"

class SwitchButton : public Engine::Component {
    ENGINE_TYPE("SwitchButton")
public:
    Engine::Ref<UI::Image> imgButton;
    Engine::Ref<UI::Image> imgIcon;
    Engine::Ref<UI::Button> button;
    Engine::Ref<UI::ParticleSystem> clickFx;

    // Chosen: the burst, the sound of the choice, the letter told, lit.
    void OnSelect(bool isNaughty);
    // Shows the button chosen without the burst and the sound (a page shown again).
    void ShowSelected();
    void OnDeselect();
    void StopEffect();
};
