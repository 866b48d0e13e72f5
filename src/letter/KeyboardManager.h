#pragma once
// Keeps the touch keyboard without its own input line: the page's big field shows the text.

#include "platform/engine/Component.h"

class KeyboardManager : public Engine::Component {
    ENGINE_TYPE("KeyboardManager")
protected:
    void Start() override;
};
