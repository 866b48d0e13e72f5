#pragma once
// The only component of the first scene. It sets up the managers that live for the whole run
// (the scene gives it the step that makes them) and, 2 s of real time after it first starts,
// loads the "Loading" scene.

#include <functional>

#include "platform/engine/Component.h"

class Init : public Engine::Component {
    ENGINE_TYPE("Init")
public:
    static constexpr float kDelay = 2.0f;
    static constexpr const char* kNextScene = "Loading";

    // Makes every long-lived manager that is not there yet; run once, when Init wakes.
    std::function<void()> createManagers;

    void LoadScene();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::IEnumerator IELoadScene();
};
