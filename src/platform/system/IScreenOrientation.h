#pragma once
// The orientation the app asks the screen to take.

namespace Engine::System {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class IScreenOrientation {
public:
    virtual ~IScreenOrientation() = default;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual ScreenOrientation Orientation() const = 0;
};

}  // namespace Engine::System
