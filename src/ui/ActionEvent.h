#pragma once
// The event list of the app's press widgets (a button's onClick, a hold button's onHold):
// actions added and removed by identity, invoked in the order added. Listeners may be added or
// removed while the list runs; one that throws is logged and the others still run.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gui/UIEvent.h"
#include "ui/UIAction.h"

class ActionEvent {
public:
    void AddListener(const UIAction& action);
    // Takes out every listener (resetAll) or only earlier registrations of the action, then
    // adds it: the action is then on the list exactly once.
    void AddListener(const UIAction& action, bool resetAll);
    // Takes out every registration of the action.
    void RemoveListener(const UIAction& action);
    void RemoveAllListeners();
    int GetListenerCount() const { return event_.GetListenerCount(); }
    void Invoke() { event_.Invoke(); }

private:
    UI::UIEvent<> event_;
    // Which connection of event_ carries which action.
    std::vector<std::pair<uint64_t, uint64_t>> connections_;
};
