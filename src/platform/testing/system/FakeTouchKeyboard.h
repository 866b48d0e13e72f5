#pragma once
// A touch keyboard for tests: visible when the test says so.

#include "platform/system/ITouchKeyboard.h"

namespace Engine::System {

class FakeTouchKeyboard : public ITouchKeyboard {
public:
    bool IsVisible() const override { return visible; }
    void SetHideInput(bool hide) override { hideInput = hide; }
    bool HideInput() const override { return hideInput; }
    bool visible = false;
    bool hideInput = false;
};

}  // namespace Engine::System
