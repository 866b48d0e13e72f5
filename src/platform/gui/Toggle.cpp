/*
 * Keeps toggles, their check graphics and their group in step. Set is the path for a toggle's own
 * changes: it may refuse to switch off, stores the state, lets the group turn the others off,
 * updates the graphic and then reports. The group writes isOn_ of the others directly, so turning
 * them off does not go back through Set.
 */
#include "platform/gui/Toggle.h"

#include "platform/gui/Graphic.h"
#include "platform/gui/ToggleGroup.h"

namespace UI {

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group) {
        group->RegisterToggle(this);
        // Joining while on turns the other members off without calling their listeners.
        if (isOn_) group->NotifyToggleOn(this, false);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) {
        Engine::Color t = g->tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last toggle of a group that does not allow switching off stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) otherOn = true;
        // Refused: the state stays and no event is sent.
        if (!otherOn) return;
    }
    isOn_ = on;
    if (on && g) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Engine::Ref<Toggle>& r) { return !r || r.Get() == t; });
}

// Copies the live members into a new list, so listeners may register or unregister toggles while a
// caller loops over it.
std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles())
        if (t != on && t->isOn_) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Selects by isOn alone; a disabled toggle that is on counts too.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = keep;
}

}  // namespace UI
