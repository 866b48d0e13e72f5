#pragma once
// An on/off control: a tap flips isOn (within a group, turning one on turns the others
// off), shows or hides its check graphic and reports the new value.

#include "platform/engine/Ref.h"
#include "platform/gui/Selectable.h"
#include "platform/gui/ToggleGroup.h"
#include "platform/gui/UIEvent.h"

namespace UI {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_TYPE("Toggle")
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    // The check mark: shown (tint alpha 1) when on, hidden when off.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Engine::Ref<ToggleGroup> group_;
    Engine::Ref<Graphic> graphic_;
};

}  // namespace UI
