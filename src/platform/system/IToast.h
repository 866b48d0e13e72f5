#pragma once
// A short system message shown over the app for a moment; messages shown together queue.

#include <string>

namespace Engine::System {

class IToast {
public:
    virtual ~IToast() = default;
    virtual void Show(const std::string& message) = 0;
};

}  // namespace Engine::System
