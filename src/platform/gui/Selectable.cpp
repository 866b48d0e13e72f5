/*
 * Picks the tint of a control's graphic from its pointer, selection and interactable state. The
 * event handlers only change a flag and call ApplyTint, which works the colour out again from all
 * the flags. Update polls for changes that arrive without an event, such as a canvas group above
 * being switched off.
 */
#include "platform/gui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Graphic.h"

namespace UI {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    // Recorded so that the first Update does not take the starting state for a change.
    lastInteractable_ = IsInteractable();
    ApplyTint();
}

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupsAllow(); }

bool Selectable::GroupsAllow() const {
    // Without a current runtime there is no hierarchy revision to compare, so the groups are
    // evaluated on each call.
    if (!Engine::Runtime::HasCurrent()) return CanvasGroup::Evaluate(gameObject()).interactable;
    const uint64_t groups = CanvasGroup::gatesRevision();
    const uint64_t hierarchy = Engine::Runtime::Current().hierarchyRevision();
    // Either revision moving makes the kept answer stale: a gate may have changed, or the control
    // may sit under other groups.
    if (!groupsKnown_ || groups != groupsRevision_ || hierarchy != hierarchyRevision_) {
        groupsAllow_ = CanvasGroup::Evaluate(gameObject()).interactable;
        groupsKnown_ = true;
        groupsRevision_ = groups;
        hierarchyRevision_ = hierarchy;
    }
    return groupsAllow_;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::Update() {
    bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        ApplyTint();
    }
}

void Selectable::OnDisable() {
    // Keeps the control from coming back pressed or highlighted when enabled again. The selection
    // flag is left as it is.
    pointerInside_ = pointerDown_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic_.Get();
    if (!g || transition != Transition::ColorTint) return;
    Engine::Color c = colors.normalColor;
    // The order is the priority: a selected control under a held pointer shows pressedColor, and a
    // disabled one ignores the other flags.
    if (!IsInteractable()) c = colors.disabledColor;
    else if (pointerDown_) c = colors.pressedColor;
    else if (pointerInside_) c = colors.highlightedColor;
    else if (selected_) c = colors.selectedColor;
    g->SetTint(c);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Cleared without asking IsInteractable, so a control disabled during a press does not stay
    // pressed.
    pointerDown_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData& e) {
    pointerInside_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData& e) {
    pointerInside_ = false;
    ApplyTint();
}
void Selectable::OnSelect(BaseEventData& e) {
    selected_ = true;
    ApplyTint();
}
void Selectable::OnDeselect(BaseEventData& e) {
    selected_ = false;
    ApplyTint();
}

}  // namespace UI
