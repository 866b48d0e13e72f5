#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "HouseAdFixture.h"
#include "TempDir.h"
#include "platform/backend/desktop/sdk/DesktopSdks.h"
#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/Engine.h"
#include "platform/gui/Screen.h"

using namespace Sdk;

namespace {

class DesktopSdksTest : public ::testing::Test {
protected:
    // The server folder has to be created before its file is written, since an ofstream does not
    // create directories and fails silently without one.
    DesktopSdksTest() : runtime(clock) {
        Engine::Log::SetStderrEnabled(false);
        UI::Screen::SetSize(1080, 1920);
        Backend::InstallSdlTtfFonts();
        std::filesystem::create_directories(content.path() / "server");
        std::ofstream(content.File("server/remote_config.json")) << R"({"inter_ad_on_off": true})";
    }
    ~DesktopSdksTest() override { Engine::Log::SetStderrEnabled(true); }

    // Writes no ads file: each test decides whether there is one, and with what content, before it
    // calls Create.
    DesktopSdkSettings Settings() {
        DesktopSdkSettings s;
        s.contentFolder = content.path().string();
        s.dataFolder = (data.path() / "nocturo").string();
        s.contentServerBase = "file://" + content.File("server");
        s.http = &http;
        http.SetFileFolder(content.File("server"));
        s.inConsentRegion = false;
        s.unixNow = [] { return int64_t{1'800'000'000}; };
        return s;
    }
    // Polls the HTTP client as well as ticking the runtime; without the Poll a config fetch would
    // never be answered.
    void Frame() {
        clock.Advance(1.0 / 60);
        http.Poll();
        runtime.Tick();
    }

    // The folders are declared first, so they outlive the runtime and the HTTP client that use
    // them.
    SdkTest::TempDir content;
    SdkTest::TempDir data{"data"};
    Engine::ManualClock clock;
    Engine::Runtime runtime;
    Engine::System::CurlHttpClient http;
};

TEST_F(DesktopSdksTest, OneRunWiresEveryStandInToItsFolders) {
    std::ofstream(content.File(DesktopSdks::kAdsFile)) << SdkTest::kAdsJson;
    std::string error;
    auto sdks = DesktopSdks::Create(runtime, Settings(), error);
    ASSERT_TRUE(sdks) << error;
    sdks->AttachToScene();
    Frame();
    EXPECT_NE(runtime.Find("SdkOverlay"), nullptr);

    // Remote config reads the content server over the HTTP client it was given.
    std::optional<TaskStatus> fetched;
    sdks->remoteConfig().FetchAsync(0, [&](TaskStatus s) { fetched = s; });
    // The limit is in real time because the client's work is not tied to the manual clock.
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !fetched && std::chrono::steady_clock::now() < until;) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetched, TaskStatus::RanToCompletion);
    sdks->remoteConfig().ActivateAsync();
    EXPECT_TRUE(sdks->remoteConfig().GetValue("inter_ad_on_off").BooleanValue());

    // The house network serves both ad SDKs from ads.json.
    bool interstitialLoaded = false;
    // Declared after `sdks` and the flag it writes to, so the connection is gone before either of
    // them.
    Engine::ScopedConnection c = sdks->mediationAds().Interstitial.OnAdLoaded.Subscribe(
        [&](const std::string&, const MediationAdInfo& info) { interstitialLoaded = info.NetworkName == "HouseAds"; });
    sdks->mediationAds().SetSdkKey("key");
    sdks->mediationAds().InitializeSdk();
    // 30 frames are 0.5 s, past the 0.1 s of initialisation. The 60 frames after the load are 1 s,
    // past its latency of 0.5 s.
    for (int i = 0; i < 30; ++i) Frame();
    sdks->mediationAds().LoadInterstitial("inter");
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_TRUE(interstitialLoaded);

    // Outside a consent region ads may be requested once the information is updated.
    sdks->consent().Update({}, [](auto) {});
    Frame();
    EXPECT_TRUE(sdks->consent().CanRequestAds());

    // Events reach the data folder when the app goes to the background.
    sdks->analytics().LogEvent("char_select", {{"character", std::string("Tobrin")}});
    sdks->attribution().SendEvent("af_inters_call_show");
    // Pausing must write the events to disk before it returns, as the files are opened right after
    // it with no frame in between.
    runtime.SetApplicationPaused(true);
    std::ifstream analytics(data.path() / "nocturo" / "analytics.jsonl");
    std::ifstream attribution(data.path() / "nocturo" / "attribution.jsonl");
    std::string line;
    // Only the first line is read, so the event logged above must be the first one in its file.
    ASSERT_TRUE(std::getline(analytics, line));
    EXPECT_NE(line.find("\"character\":\"Tobrin\""), std::string::npos) << line;
    ASSERT_TRUE(std::getline(attribution, line));
    EXPECT_NE(line.find("af_inters_call_show"), std::string::npos) << line;
}

TEST_F(DesktopSdksTest, MissingOrMalformedAdsFileRefusesToStart) {
    std::string error;
    EXPECT_EQ(DesktopSdks::Create(runtime, Settings(), error), nullptr);
    EXPECT_NE(error.find("ads.json"), std::string::npos) << error;

    std::ofstream(content.File(DesktopSdks::kAdsFile)) << R"({"fill": "sometimes"})";
    // Cleared so that the next check cannot pass on the message of the first failure.
    error.clear();
    EXPECT_EQ(DesktopSdks::Create(runtime, Settings(), error), nullptr);
    EXPECT_NE(error.find("fill"), std::string::npos) << error;
}

}  // namespace
