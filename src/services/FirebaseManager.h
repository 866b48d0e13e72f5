#pragma once
// Waits for the SDK core shared by analytics and remote configuration to report its
// dependencies available, checking once per `callRate` seconds for at most `maxTime` checks,
// then hands over to RemoteConfigControl. Lives across scene changes.

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/sdk/ISdkCore.h"

class FirebaseManager : public Engine::Component {
    ENGINE_TYPE("FirebaseManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<FirebaseManager> instance;

    Sdk::DependencyStatus dependencyStatus = Sdk::DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1.0f;  // seconds between two checks
    float maxTime = 60.0f;  // most checks started in one run
    float time = 0.0f;      // checks started so far

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::IEnumerator CheckDependencies();
    void OnDependencyCheck(Sdk::DependencyStatus status);

    int answers_ = 0;
};
