#pragma once
// Runs a piece of app code and keeps the frame loop alive when it throws: the exception is
// logged at error level with what was running, and the caller goes on.

#include <exception>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"

namespace Engine {

void LogEscapedException(std::string_view what, std::exception_ptr error);

template <class F>
bool Guard(std::string_view what, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        LogEscapedException(what, std::current_exception());
        return false;
    }
}

}  // namespace Engine
