#pragma once
// A frame loop on the manual clock with the house-ad network configured from a small ads.json.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/desktop/sdk/HouseAdNetwork.h"
#include "platform/engine/Engine.h"

namespace SdkTest {

// Fills at once-ish (0.5 s), a rewarded countdown of 5 s, one creative for every format.
inline const char* kAdsJson = R"({
  "fill": "always",
  "loadLatency": {"min": 0.5, "max": 0.5},
  "initLatency": 0.1,
  "rewardedSeconds": 5,
  "networkName": "HouseAds",
  "revenue": {"interstitial": 0.0012, "rewarded": 0.004, "banner": 0.0002, "mrec": 0.0005,
              "appOpen": 0.002, "native": 0.0008},
  "creatives": [
    {"id": "owl", "headline": "Night Owl Puzzles", "body": "Tap to play", "callToAction": "Play",
     "advertiser": "Nocturo", "image": "ads/owl.png", "icon": "ads/owl_icon.png", "color": "#3366ff"}
  ]
})";

inline Sdk::HouseAdConfig ConfigFrom(const std::string& text) {
    auto result = Sdk::ParseHouseAdConfig(text);
    if (!result.config) ADD_FAILURE() << result.error;
    return result.config.value_or(Sdk::HouseAdConfig{});
}

class HouseAdTest : public ::testing::Test {
protected:
    HouseAdTest() : runtime(clock), network(runtime, ConfigFrom(kAdsJson)) {
        Engine::Random::InitState(7);
        Engine::Log::SetStderrEnabled(false);
    }
    ~HouseAdTest() override { Engine::Log::SetStderrEnabled(true); }

    // Advances real time in frames of 1/60 s.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60);
            runtime.Tick();
        }
    }
    void Frame() {
        clock.Advance(1.0 / 60);
        runtime.Tick();
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime;
    Sdk::HouseAdNetwork network;
    std::vector<std::string> events;
};

}  // namespace SdkTest
