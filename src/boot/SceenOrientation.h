#pragma once
// Puts the screen in the orientation set on it when it first starts.

#include "platform/engine/Component.h"
#include "platform/system/IScreenOrientation.h"

class SceenOrientation : public Engine::Component {
    ENGINE_TYPE("SceenOrientation")
public:
    Engine::System::ScreenOrientation orientation = Engine::System::ScreenOrientation::Portrait;

protected:
    void Start() override;
};
