/*
 * Collects quit handlers in one process-wide list and runs them in the order they were added when
 * the relay component gets the quit callback. Handlers can be added before any relay exists, but
 * it takes the object made by Ensure for them to be called.
 */
#include "core/framework/ScriptableQuitRelay.h"

#include <vector>

namespace Brix {
namespace {

std::vector<std::function<void()>>& Handlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

}  // namespace

void ScriptableQuitRelay::AddHandler(std::function<void()> handler) { Handlers().push_back(std::move(handler)); }

void ScriptableQuitRelay::Ensure() {
    if (!Engine::Runtime::HasCurrent()) return;
    // One relay is enough: a second would run each handler twice at quit.
    if (Engine::FindObjectOfType<ScriptableQuitRelay>(true)) return;
    Engine::GameObject* object = Engine::GameObject::Create("ScriptableQuitRelay");
    object->AddComponent<ScriptableQuitRelay>();
    Engine::DontDestroyOnLoad(object);
}

void ScriptableQuitRelay::OnApplicationQuit() {
    for (auto& handler : Handlers()) handler();
}

}  // namespace Brix
