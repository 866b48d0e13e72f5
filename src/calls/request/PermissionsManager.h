#pragma once
// Kept on the call request form for the scene; the form itself asks for the camera.

#include "platform/engine/Component.h"

class PermissionsManager : public Engine::Component {
    ENGINE_TYPE("PermissionsManager")
};
