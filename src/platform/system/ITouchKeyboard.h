#pragma once
// The on-screen keyboard: whether it shows, and whether its own input line is hidden.

namespace Engine::System {

class ITouchKeyboard {
public:
    virtual ~ITouchKeyboard() = default;
    virtual bool IsVisible() const = 0;
    virtual void SetHideInput(bool hide) = 0;
    virtual bool HideInput() const = 0;
};

}  // namespace Engine::System
