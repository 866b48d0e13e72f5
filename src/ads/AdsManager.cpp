#include "ads/AdsManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void AdsManager::Awake() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
}

// The mediation network is not wired into the orchestrator yet: no interstitial can show, so
// every transition goes on at once, and no reward can be earned.
void AdsManager::ShowAdUnit(std::function<void()> actionDone, const std::string& position, std::function<void()>,
                            bool) {
    Engine::Log::Info("ShowAdUnit {0}: no interstitial available", position);
    if (actionDone) actionDone();
}

void AdsManager::ShowRewardVideo(std::function<void()>, const std::string& position) {
    Engine::Log::Info("ShowRewardVideo {0}: no rewarded ad available", position);
}

void AdsManager::SetDone() {}
