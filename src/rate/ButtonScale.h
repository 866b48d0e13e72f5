#pragma once
// The press feel of the rating sheet's buttons: the target grows to the pressed scale while
// the finger is down on it, and back to the normal scale when the finger lifts or slides off
// (and grows again when it slides back on), at a steady speed in scale units per second.

#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/tween/Handle.h"

namespace UI {
class RectTransform;
}

namespace Zeph::Rate {

class ButtonScale : public Engine::Component,
                    public UI::IPointerDownHandler,
                    public UI::IPointerUpHandler,
                    public UI::IPointerEnterHandler,
                    public UI::IPointerExitHandler {
    ENGINE_TYPE("Zeph.Rate.ButtonScale")
public:
    // Its own rectangle when unset.
    Engine::Ref<UI::RectTransform> _tfTarget;
    // Normal and pressed scale.
    std::pair<float, float> _scaleValue{1.0f, 1.1f};
    float _scaleSpeed = 1.0f;
    bool _playSound = true;  // kept for the template; the sheet's buttons make no sound of their own

    void OnPointerDown(UI::PointerEventData& eventData) override;
    void OnPointerUp(UI::PointerEventData& eventData) override;
    void OnPointerEnter(UI::PointerEventData& eventData) override;
    void OnPointerExit(UI::PointerEventData& eventData) override;
    bool isDown() const { return _isDown; }

protected:
    void Awake() override;

private:
    void ScaleTo(float scale);

    bool _isDown = false;
    Tween::Handle _tween;
};

}  // namespace Zeph::Rate
