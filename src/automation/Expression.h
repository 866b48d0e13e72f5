#pragma once
// The small expressions of flows: ${NAME} variables in texts, and the conditions of assertTrue
// and of the "true:" of runFlow's when and repeat's while. A condition is one value, true
// unless it is empty, "false", "0", "null" or "undefined"; or two values compared with ==, !=,
// <, <=, > or >= (as numbers when both are numbers, else as texts). Values may be quoted with
// ' or ".

#include <string>

#include "automation/Flow.h"

namespace Nocturo::Automation {

// Fills in every ${NAME} of text. False (with why) when a name has no value.
bool Substitute(const std::string& text, const Variables& vars, std::string& out, std::string& why);

struct ExpressionResult {
    bool value = false;
    std::string error;  // empty when the text could be read
};
ExpressionResult EvaluateCondition(const std::string& text);

}  // namespace Nocturo::Automation
