#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff false, tapping the toggle that is
// on leaves it on.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace UI {

class Toggle;

class ToggleGroup : public Engine::Component {
    ENGINE_TYPE("ToggleGroup")
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;

private:
    std::vector<Engine::Ref<Toggle>> toggles_;
};

}  // namespace UI
