#pragma once
// The touch keyboard on the desktop: it counts as shown while an input field that wants it has
// focus (typing goes in from the real keyboard); the shell draws it from IsVisible().

#include "platform/system/ITouchKeyboard.h"

namespace Engine::System {

class DesktopTouchKeyboard : public ITouchKeyboard {
public:
    bool IsVisible() const override;
    void SetHideInput(bool hide) override { hideInput_ = hide; }
    bool HideInput() const override { return hideInput_; }

private:
    bool hideInput_ = false;
};

}  // namespace Engine::System
