#pragma once
// The camera permission as the calls ask for it. Only a video call needs the camera; it asks
// once for the call, and the answer never stands in the way of the call: a refused camera
// leaves the call without the user's own picture (the placeholder shows instead).

#include <functional>

#include "platform/engine/TaskScope.h"

class CameraPermission {
public:
    // Whether the camera may be used (a platform without runtime permissions lets it).
    static bool Granted();
    // Whether the user refused the camera in this run and has not allowed it since.
    static bool Refused();
    // Asks for the camera unless it is granted, and runs answered(granted) once the user has
    // answered, within scope (at once when nothing needs asking). A camera refused earlier in
    // this run is not asked for again.
    static void Ask(Engine::TaskScope& scope, std::function<void(bool)> answered);
    // Notes the user's answer to a request made elsewhere.
    static void NoteAnswer(bool granted);
};
