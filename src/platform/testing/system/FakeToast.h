#pragma once
// Toasts for tests: the messages shown, in order.

#include <string>
#include <vector>

#include "platform/system/IToast.h"

namespace Engine::System {

class FakeToast : public IToast {
public:
    void Show(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

}  // namespace Engine::System
