#pragma once
// The base of the controls a finger presses: interactable (and every canvas group above
// allowing it), a target graphic tinted by state (normal, highlighted, pressed, disabled),
// and selection through the event system.

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/gui/EventData.h"
#include "platform/gui/Graphic.h"

namespace UI {

class Graphic;

struct ColorBlock {
    Engine::Color normalColor = Engine::Color::white();
    Engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Engine::Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_TYPE("Selectable")
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable, and allowed by every canvas group above. The groups' answer is kept until a
    // group's gates change or the hierarchy does, as every frame asks it of every control.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void ApplyTint();

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
    bool lastInteractable_ = true;
    Engine::Ref<Graphic> targetGraphic_;

private:
    bool GroupsAllow() const;

    mutable bool groupsAllow_ = true;
    mutable bool groupsKnown_ = false;
    mutable uint64_t groupsRevision_ = 0;
    mutable uint64_t hierarchyRevision_ = 0;
};

}  // namespace UI
