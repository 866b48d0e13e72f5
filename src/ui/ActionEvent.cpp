/*
 * Remembers which event connection belongs to which action id, because event_ is given a wrapping
 * lambda and hands back only a connection number to remove it by.
 */
#include "ui/ActionEvent.h"

#include <algorithm>

void ActionEvent::AddListener(const UIAction& action) {
    if (!action) return;
    uint64_t connection = event_.AddListener([action] { action(); });
    connections_.emplace_back(action.id(), connection);
}

void ActionEvent::AddListener(const UIAction& action, bool resetAll) {
    if (resetAll) RemoveAllListeners();
    else RemoveListener(action);
    AddListener(action);
}

void ActionEvent::RemoveListener(const UIAction& action) {
    for (const auto& [actionId, connection] : connections_)
        if (actionId == action.id()) event_.RemoveListener(connection);
    // Erased after the loop, which still needs the connection numbers.
    std::erase_if(connections_, [&](const auto& entry) { return entry.first == action.id(); });
}

void ActionEvent::RemoveAllListeners() {
    event_.RemoveAllListeners();
    connections_.clear();
}
