#pragma once
// The one entry point through which screens ask for ads. A screen puts its transition into
// `actionDone` of ShowAdUnit, which runs exactly once: at once when no interstitial may or can
// show, else after the ad has gone. Unlocks put the unlock into `actionDone` of
// ShowRewardVideo, which runs only when the reward is earned.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AdsManager : public Engine::Component {
    ENGINE_TYPE("AdsManager")
public:
    // The first one created; a later duplicate removes its own object.
    static inline Engine::Ref<AdsManager> instance;

    void ShowAdUnit(std::function<void()> actionDone, const std::string& position, std::function<void()> hasAd,
                    bool ignore_ads_interval);
    void ShowRewardVideo(std::function<void()> actionDone, const std::string& position);
    // The first-use mark that lets interstitials show from now on.
    void SetDone();

protected:
    void Awake() override;
};
