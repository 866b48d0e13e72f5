#pragma once
// The ad orchestrator on the manual clock, with the fake mediation SDK, fake attribution and
// analytics, an in-memory settings store, toasts, reachability, and recording stand-ins for
// the app-open manager and the bottom-slot rotation.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/IAppOpenAdLink.h"
#include "ads/IBottomAdRotation.h"
#include "platform/engine/Engine.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/sdk/FakeAttribution.h"
#include "platform/testing/sdk/FakeMediationAds.h"
#include "platform/testing/system/FakeReachability.h"
#include "platform/testing/system/FakeToast.h"
#include "services/AnalyticsManager.h"
#include "services/BuildSettings.h"
#include "services/RemoteConfigControl.h"
#include "services/ServicesFixture.h"

namespace AdsTest {

using SdkFakes::MediationFormat;

// The ids of a test build, shared with the services tests.
using ServicesTest::kTestBuildSettings;

// Every value the app-open manager was told, in order.
struct RecordingAppOpenLink : IAppOpenAdLink {
    void SetResumeFromAds(bool value) override { values.push_back(value); }
    bool Last() const { return !values.empty() && values.back(); }
    std::vector<bool> values;
};

struct RecordingRotation : IBottomAdRotation {
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    void SetCountReloadBanner() override { calls.push_back("SetCountReloadBanner"); }
    void ShowMRECOverlay() override { calls.push_back("ShowMRECOverlay"); }
    std::vector<std::string> calls;
};

// Members are public so that table rows can arrange their situation on the fixture.
class AdsFixture : public ::testing::Test {
public:
    AdsFixture() {
        Engine::Log::SetStderrEnabled(false);
        Engine::GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
        Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }
    ~AdsFixture() override {
        AdsManager::instance.Reset();
        AdsManager::actionFullAds = nullptr;
        AdsManager::actionRewarded = nullptr;
        AdsManager::forceAdsPosition.clear();
        AdsManager::rewardAdsPosition.clear();
        AdsManager::SetDebugBuild(false);
        AnalyticsManager::instance.Reset();
        RemoteConfigControl::instance.Reset();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Log::SetStderrEnabled(true);
    }

    RemoteConfigControl& remote() { return *RemoteConfigControl::instance; }

    void Frame(double dt = 0.1) {
        clock.Advance(dt);
        runtime.Tick();
    }
    void Seconds(double seconds, double dt = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }

    // Creates the manager and runs the frame in which it starts the SDK.
    AdsManager& Create() {
        ads = Engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Frame();
        return *ads;
    }
    // Creates the manager, lets the SDK finish starting and lets every delayed start-up step
    // (rewarded load, MREC, banner) run. The SDK's calls so far are forgotten.
    AdsManager& Started() {
        Create();
        mediation.FinishInitialization();
        Seconds(2);
        mediation.calls.Clear();
        return *ads;
    }
    void MarkFirstUseDone() { store.SetInt("done_ads", 1); }
    void InterstitialReady() { mediation.SetReady(MediationFormat::Interstitial, build.interstitialAdUnitId, true); }
    // The user closes the interstitial on screen; the frame delivers it.
    void CloseInterstitial() {
        mediation.Hides(MediationFormat::Interstitial, build.interstitialAdUnitId);
        Frame();
    }
    void RewardedReady() { mediation.SetReady(MediationFormat::Rewarded, build.rewardedAdUnitId, true); }

    // The placements of the analytics events with this name, in order.
    std::vector<std::string> Placements(const std::string& eventName) const {
        std::vector<std::string> out;
        for (const auto& e : analytics.events)
            if (e.name == eventName) out.push_back(e.Param("placement").value_or("<none>"));
        return out;
    }
    size_t Calls(const std::string& call) const { return mediation.calls.Count(call); }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::ScopedLogCapture log;
    Engine::System::MemorySettingsStore store;
    BuildSettings build = BuildSettings::Parse(kTestBuildSettings).value();
    SdkFakes::FakeMediationAds mediation;
    SdkFakes::FakeAttribution attribution;
    SdkFakes::FakeAnalytics analytics;
    Engine::System::FakeToast toast;
    Engine::System::FakeReachability reachability;
    RecordingAppOpenLink appOpen;
    RecordingRotation rotation;
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::ScopedService<BuildSettings> buildService{&build};
    Engine::ScopedService<Sdk::IMediationAds> mediationService{&mediation};
    Engine::ScopedService<Sdk::IAttribution> attributionService{&attribution};
    Engine::ScopedService<Sdk::IAnalytics> analyticsService{&analytics};
    Engine::ScopedService<Engine::System::IToast> toastService{&toast};
    Engine::ScopedService<Engine::System::IReachability> reachabilityService{&reachability};
    Engine::ScopedService<IAppOpenAdLink> appOpenService{&appOpen};
    Engine::ScopedService<IBottomAdRotation> rotationService{&rotation};
    AdsManager* ads = nullptr;
};

}  // namespace AdsTest
