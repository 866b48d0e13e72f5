#pragma once
// The orientation the app asked for. The desktop window is a portrait phone and stays one; the
// shell reads the request to rotate what it draws when it supports that.

#include "platform/system/IScreenOrientation.h"

namespace Engine::System {

class DesktopScreenOrientation : public IScreenOrientation {
public:
    void SetOrientation(ScreenOrientation orientation) override { orientation_ = orientation; }
    ScreenOrientation Orientation() const override { return orientation_; }

private:
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace Engine::System
