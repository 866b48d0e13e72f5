#pragma once
// The static slots of every singleton type, in one place. Each slot registers how to empty
// itself the first time it is used, so a fresh run (a test, an automation flow restarting the
// app in the same process) starts with no singleton registered and no "destroying" mark.

#include <functional>
#include <string>
#include <string_view>

namespace SingletonSlots {

void RegisterReset(std::function<void()> reset);
// Empties every slot that has been used.
void ResetAll();

// The type name without its namespace ("Nocturo.DataManager" -> "DataManager").
inline std::string SimpleName(std::string_view fullName) {
    size_t dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

}  // namespace SingletonSlots
