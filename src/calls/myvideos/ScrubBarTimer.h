#pragma once
// The time label over the preview's drag bar: while the user drags, it reads the dragged
// position as "mm : ss"; it fades back to empty half a second after the last move.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"

class NewVideoUrlManager;

class ScrubBarTimer : public Engine::Component {
    ENGINE_TYPE("ScrubBarTimer")
public:
    Engine::Ref<UI::Text> m_ScrubTime;
    Engine::Ref<UI::Slider> m_ScrubBarSlider;
    Engine::Ref<NewVideoUrlManager> newVideoUrlManager;
    float m_CooldownTime = 0.5f;
    float m_CurrentTimer = 0;

    void OnScrubBarSliderMove();
    // "mm : ss" of a position in seconds (never below "00 : 00").
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    bool hooked_ = false;
};
