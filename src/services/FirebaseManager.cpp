/*
 * Polls the SDK core until it reports its dependencies available, then hands control to remote
 * configuration. A coroutine starts the checks and their answers arrive through OnDependencyCheck,
 * which ends the polling by setting isInitialized. The loop counts checks started in time, and the
 * callback counts answers, so the two can differ while checks are pending.
 */
#include "services/FirebaseManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "services/RemoteConfigControl.h"

void FirebaseManager::Awake() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void FirebaseManager::Start() { StartCoroutine(CheckDependencies()); }

Engine::IEnumerator FirebaseManager::CheckDependencies() {
    Sdk::ISdkCore& core = Engine::Service<Sdk::ISdkCore>::Get();
    while (!isInitialized && time < maxTime) {
        time += 1.0f;
        // The answer may arrive after this component is gone, so the callback holds a checked
        // reference instead of a bare pointer.
        Engine::Ref<FirebaseManager> self(this);
        core.CheckAndFixDependenciesAsync([self](Sdk::DependencyStatus status) {
            if (self) self->OnDependencyCheck(status);
        });
        co_await Engine::WaitForSeconds(callRate);
    }
}

void FirebaseManager::OnDependencyCheck(Sdk::DependencyStatus status) {
    ++answers_;
    dependencyStatus = status;
    if (status == Sdk::DependencyStatus::Available) {
        Engine::Log::Info("Firebase is ready");
        isInitialized = true;
        Engine::Service<Sdk::ISdkCore>::Get().DefaultInstance();
        if (RemoteConfigControl::instance) RemoteConfigControl::instance->InitializeFirebase();
        return;
    }
    Engine::Log::Error("Could not resolve all Firebase dependencies: {0}", Sdk::ToString(status));
    // The last check has answered and none reported the SDK ready: without this the boot
    // would wait for the consent step forever.
    if (!isInitialized && time >= maxTime && static_cast<float>(answers_) >= time && RemoteConfigControl::instance) {
        // With the default limit of 60, this needs 60 checks started and 60 answers received; with
        // 59 answers the last one may still report success.
        RemoteConfigControl::instance->ContinueWithoutFetch("the remote-config SDK never became ready");
    }
}
