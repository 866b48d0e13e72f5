#pragma once
// Data assets get no application callbacks of their own; this hidden object of the surviving
// scene passes the quit notification on to the data-asset singletons.

#include <functional>

#include "platform/engine/Engine.h"

namespace Brix {

class ScriptableQuitRelay : public Engine::Component {
    ENGINE_TYPE("Brix.ScriptableQuitRelay")
public:
    // Adds a handler called when the app quits (kept for the whole process).
    static void AddHandler(std::function<void()> handler);
    // Makes sure the running app has a relay.
    static void Ensure();

protected:
    void OnApplicationQuit() override;
};

}  // namespace Brix
