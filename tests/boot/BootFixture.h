#pragma once
// The app's own build list (first scene, loading screen, main scene) on the manual clock, with
// every device service faked, the fake mediation SDK, the analytics fake, an in-memory
// settings store and the test build's ad ids. Frames are 1/60 s; tests move the clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AppOpenAdManager.h"
#include "automation/UIDriver.h"
#include "core/framework/SingletonSlots.h"
#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/sdk/FakeAnalytics.h"
#include "platform/testing/sdk/FakeAttribution.h"
#include "platform/testing/sdk/FakeMediationAds.h"
#include "platform/testing/sdk/FakeMobileAds.h"
#include "platform/testing/system/FakeServices.h"
#include "scenes/SceneList.h"
#include "services/BuildSettings.h"
#include "services/GDPRManager.h"
#include "services/RemoteConfigControl.h"
#include "services/ServicesFixture.h"

namespace BootTest {

class BootFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    BootFixture() {
        Engine::Log::SetStderrEnabled(false);
        SingletonSlots::ResetAll();
        Engine::Time::SetTimeScale(1);
        UI::Screen::SetSize(1080, 1920);
        UI::InputQueue::Clear();
        Backend::InstallSdlTtfFonts();
    }
    ~BootFixture() override {
        AppOpenAdManager::actionFullAds = nullptr;
        Engine::Log::SetStderrEnabled(true);
    }

    // Registers the app's scenes (content from contentDir, "" for none) and starts at the first,
    // or at the scene named.
    void Launch(const std::string& contentDir = "", const std::string& scene = "") {
        Nocturo::Scenes::RegisterBuildList(runtime, {contentDir, ""});
        if (scene.empty()) runtime.LoadScene(0);
        else runtime.LoadScene(scene);
        Frame();
    }
    void Frame() {
        clock.Advance(kFrame);
        runtime.Tick();
    }
    // Runs frames until pred holds or seconds have passed; whether it held.
    template <class Pred>
    bool RunUntil(Pred pred, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    double Now() const { return clock.Now(); }
    std::string SceneName() const { return runtime.activeScene() ? runtime.activeScene()->name() : ""; }
    // The consent step ends as it does after the user's choice: the flag is raised and the
    // first app-open load is asked for (the test answers it on the fake SDK).
    void ConsentEnds() {
        ASSERT_TRUE(Consent());
        Consent()->isDoneFetch = true;
        ASSERT_TRUE(AppOpenAdManager::instance);
        AppOpenAdManager::instance->LoadAd();
    }
    GDPRManager* Consent() const {
        return RemoteConfigControl::instance ? RemoteConfigControl::instance->gDPRManager.Get() : nullptr;
    }

    Engine::ScopedLogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::unique_ptr<Engine::Media::MediaContext> media =
        Engine::Media::CreateHeadlessMedia(runtime, Engine::Media::CreateFfmpegCodecs());
    Engine::System::MemorySettingsStore store;
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::System::FakeServices device;
    BuildSettings build = BuildSettings::Parse(ServicesTest::kTestBuildSettings).value();
    Engine::ScopedService<BuildSettings> buildService{&build};
    SdkFakes::FakeMediationAds mediation;
    Engine::ScopedService<Sdk::IMediationAds> mediationService{&mediation};
    SdkFakes::FakeMobileAds mobileAds;
    Engine::ScopedService<Sdk::IMobileAds> mobileAdsService{&mobileAds};
    SdkFakes::FakeAnalytics analytics;
    Engine::ScopedService<Sdk::IAnalytics> analyticsService{&analytics};
    SdkFakes::FakeAttribution attribution;
    Engine::ScopedService<Sdk::IAttribution> attributionService{&attribution};
    Nocturo::Automation::UIDriver driver{Nocturo::Automation::UIDriver::ManualStepper(clock, runtime)};
};

}  // namespace BootTest
