#include "boot/Init.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

void Init::Awake() {
    if (!createManagers) return;
    // The managers wake together once all are made, as they would in a scene build: a manager
    // that reads another in its Awake finds it wired.
    Engine::BuildScope scope;
    createManagers();
}

void Init::Start() { LoadScene(); }

void Init::LoadScene() { StartCoroutine(IELoadScene()); }

Engine::IEnumerator Init::IELoadScene() {
    co_await Engine::WaitForSecondsRealtime(kDelay);
    Engine::SceneManager::LoadScene(kNextScene);
}
