#pragma once
// Sits on the preview's drag bar: while the user drags, the time label reads the dragged
// position as "mm : ss" (empty again half a second after the last move), and when the finger
// lifts, after a drag or a plain tap on the bar, the video plays from there.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/Slider.h"
#include "platform/gui/Text.h"

class NewVideoUrlManager;

class ScrubBarTimer : public Engine::Component, public UI::IPointerUpHandler, public UI::IEndDragHandler {
    ENGINE_TYPE("ScrubBarTimer")
public:
    Engine::Ref<UI::Text> m_ScrubTime;
    Engine::Ref<UI::Slider> m_ScrubBarSlider;
    Engine::Ref<NewVideoUrlManager> newVideoUrlManager;
    float m_CooldownTime = 0.5f;
    float m_CurrentTimer = 0;

    void OnScrubBarSliderMove();
    void OnEndDrag(UI::PointerEventData& e) override;
    // A tap without a drag ends here; a drag ends in OnEndDrag.
    void OnPointerUp(UI::PointerEventData& e) override;
    // "mm : ss" of a position in seconds (never below "00 : 00").
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    bool hooked_ = false;
};
