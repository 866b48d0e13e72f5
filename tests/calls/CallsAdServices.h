#pragma once
// The ad SDK fakes and build settings of scene tests that watch the ad steps: the mediation
// SDK (interstitials and rewarded ads the test makes ready and closes), the mobile-ads SDK,
// attribution, analytics and the toast. A fixture inherits this before its scene, so the
// orchestrator made with the scene finds them when it wakes.

#include "platform/engine/Service.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/sdk/FakeAttribution.h"
#include "platform/testing/sdk/FakeMediationAds.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "platform/testing/system/FakeToast.h"
#include "services/BuildSettings.h"

using SdkFakes::MediationFormat;

inline const char* kBuildSettings = R"({
  "mediationSdkKey": "test-key", "interstitialAdUnitId": "inter-0001", "rewardedAdUnitId": "reward-0001",
  "bannerAdUnitId": "banner-0001", "mrecAdUnitId": "00000000000000aa", "appOpenAdUnitId": "pub-test/open",
  "nativeAdUnitId": "pub-test/native", "collapsibleBannerAdUnitId": "pub-test/collapsible"})";

struct CallsAdServices {
    BuildSettings build = BuildSettings::Parse(kBuildSettings).value();
    SdkFakes::FakeMediationAds mediation;
    SdkFakes::FakeMobileAds mobileAds;
    SdkFakes::FakeAttribution attribution;
    SdkFakes::FakeAnalytics analytics;
    Engine::System::FakeToast toast;
    Engine::ScopedService<BuildSettings> buildService{&build};
    Engine::ScopedService<Sdk::IMediationAds> mediationService{&mediation};
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    Engine::ScopedService<Sdk::IAttribution> attributionService{&attribution};
    Engine::ScopedService<Sdk::IAnalytics> analyticsService{&analytics};
    Engine::ScopedService<Engine::System::IToast> toastService{&toast};
};
