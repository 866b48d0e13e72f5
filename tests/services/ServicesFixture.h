/*
 * Gives a services test a complete set of fakes, registered by interface, so that the code under
 * test finds the same objects the test controls. Time stands still until Frame() advances the
 * clock and then ticks the runtime; AnswerCheck() and Seconds() both go through it. Nothing a fake
 * answers reaches the services before such a frame.
 */
#pragma once
// The boot-scene services on the manual clock: fake SDKs, an in-memory settings store and the
// build settings of a test build.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/sdk/FakeAttribution.h"
#include "platform/testing/sdk/FakeRemoteConfig.h"
#include "platform/testing/sdk/FakeSdkCore.h"
#include "services/BuildSettings.h"

namespace ServicesTest {

inline const char* kTestBuildSettings = R"({
  "mediationSdkKey": "test-key",
  "interstitialAdUnitId": "inter-0001",
  "rewardedAdUnitId": "reward-0001",
  "bannerAdUnitId": "banner-0001",
  "mrecAdUnitId": "00000000000000aa",
  "appOpenAdUnitId": "pub-test/open",
  "nativeAdUnitId": "pub-test/native",
  "collapsibleBannerAdUnitId": "pub-test/collapsible"
})";

class ServicesFixture : public ::testing::Test {
protected:
    // The switch is global, so the destructor turns it back on for tests outside this fixture.
    ServicesFixture() { Engine::Log::SetStderrEnabled(false); }
    ~ServicesFixture() override { Engine::Log::SetStderrEnabled(true); }

    void Frame(double dt = 1.0 / 60.0) {
        clock.Advance(dt);
        runtime.Tick();
    }
    // The fakes answer through the main-thread dispatcher, as the SDKs do: a frame delivers.
    void AnswerCheck(Sdk::DependencyStatus status) {
        ASSERT_TRUE(core.Answer(status));
        Frame();
    }
    void Seconds(double seconds, double dt = 0.1) {
        // The margin absorbs rounding: ten steps of 0.1 add up to slightly less than 1.0, and
        // without it Seconds(1.0) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::ScopedLogCapture log;
    Engine::System::MemorySettingsStore store;
    BuildSettings build = BuildSettings::Parse(kTestBuildSettings).value();
    SdkFakes::FakeSdkCore core;
    SdkFakes::FakeRemoteConfig remote;
    SdkFakes::FakeAnalytics analytics;
    SdkFakes::FakeAttribution attribution;
    // These registrations point at the members above and must stay below them: members are
    // destroyed in reverse order, so each registration ends before its object does.
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::ScopedService<BuildSettings> buildService{&build};
    Engine::ScopedService<Sdk::ISdkCore> coreService{&core};
    Engine::ScopedService<Sdk::IRemoteConfig> remoteService{&remote};
    Engine::ScopedService<Sdk::IAnalytics> analyticsService{&analytics};
    Engine::ScopedService<Sdk::IAttribution> attributionService{&attribution};
};

}  // namespace ServicesTest
