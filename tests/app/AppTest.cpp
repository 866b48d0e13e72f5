#include "app/App.h"

#include <gtest/gtest.h>

#include "support/ColorNear.h"
#include "support/Descriptors.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsManager.h"
#include "app/FlowApp.h"
#include "core/assets/SettingsAccess.h"
#include "platform/backend/desktop/system/SqliteSettingsStore.h"
#include "platform/backend/desktop/system/TempDir.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/sdk/IAnalytics.h"
#include "platform/sdk/IRemoteConfig.h"
#include "platform/system/IIntents.h"
#include "platform/system/IPermissionService.h"
#include "platform/system/IReachability.h"
#include "platform/system/IVibrator.h"
#include "scenes/SceneList.h"
#include "scenes/demo/DemoScene.h"
#include "ui/HUD.h"

namespace Nocturo::App {
namespace {

using Engine::Color;
using Engine::Vector2;

// Records the application notifications it is sent, and writes a setting when the app quits
// the way the user save does.
class LifecycleProbe : public Engine::Component {
    ENGINE_TYPE("Nocturo.Tests.LifecycleProbe")
public:
    std::vector<std::string> seen;
    App* app = nullptr;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override {
        seen.push_back("quit");
        app->settings().SetString("probe", "written at quit");
    }
};

class HeadlessApp : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<App> app;

    AppOptions Options() {
        AppOptions options;
        options.headless = true;
        options.fastForward = true;
        options.seed = 7;
        options.dataDir = dir / "data";
        options.contentDir = dir / "content";  // no content: the demo needs none
        options.scene = "Demo";                // these tests look at the renderer's demo
        std::filesystem::create_directories(options.contentDir);
        return options;
    }
    // Opens the shell; false (with why) when the launch was refused.
    bool TryStart(const AppOptions& options, std::string& why) {
        const char* build = std::getenv("NOCTURO_BUILD_DIR");
        std::string exe = std::string(build ? build : ".") + "/src/app/nocturo";
        app = std::make_unique<App>(options, AppPaths::Resolve(options, exe));
        if (!app->OpenShell(why)) {
            ADD_FAILURE() << why;
            return false;
        }
        return app->Launch(false, why);
    }
    void Start() { Start(Options()); }
    void Start(const AppOptions& options) {
        std::string why;
        ASSERT_TRUE(TryStart(options, why)) << why;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    Color Pixel(const Engine::Texture& shot, Vector2 canvas) {
        // The headless output is half the reference canvas; canvas y grows upwards.
        return shot.GetPixel(static_cast<int>(canvas.x / 2), static_cast<int>((1920 - canvas.y) / 2));
    }
};

using TestSupport::Near;

TEST_F(HeadlessApp, DemoScreenshotHasItsColoursAtKnownPoints) {
    Start();
    Engine::Texture shot;
    std::string why;
    ASSERT_TRUE(app->Capture(shot, why)) << why;
    ASSERT_EQ(shot.width(), App::kHeadlessWidth);
    ASSERT_EQ(shot.height(), App::kHeadlessHeight);

    using namespace Demo;
    EXPECT_TRUE(Near(Pixel(shot, {40, 1000}), DemoColors::kBackground));
    EXPECT_TRUE(Near(Pixel(shot, kPictureCentre + Vector2{-260, 260}), DemoColors::kPicture));
    EXPECT_TRUE(Near(Pixel(shot, kButtonCentre + Vector2{-190, 0}), DemoColors::kButton));
    // The star is a square turned 45 degrees: its centre is covered, the square's own corner
    // (outside the diamond) shows the picture.
    EXPECT_TRUE(Near(Pixel(shot, kPictureCentre), Color(1, 0.9f, 0.3f, 1)));
    EXPECT_TRUE(Near(Pixel(shot, kPictureCentre + Vector2{120, 120}), DemoColors::kPicture));

    // Three quarters of a clockwise radial fill from the top: the top-left quarter is empty.
    EXPECT_TRUE(Near(Pixel(shot, kCountdownCentre + Vector2{30, -30}), DemoColors::kCountdown));
    EXPECT_TRUE(Near(Pixel(shot, kCountdownCentre + Vector2{-30, -30}), DemoColors::kCountdown));
    EXPECT_TRUE(Near(Pixel(shot, kCountdownCentre + Vector2{-30, 30}), DemoColors::kBackground));

    // The rich-text line shows its highlighted word in the tag's colour, the rest in white.
    int highlighted = 0, white = 0;
    for (float x = kRichTextCentre.x - 380; x < kRichTextCentre.x + 380; x += 2)
        for (float y = kRichTextCentre.y - 30; y < kRichTextCentre.y + 30; y += 2) {
            Color c = Pixel(shot, {x, y});
            highlighted += Near(c, DemoColors::kHighlight) ? 1 : 0;
            white += Near(c, Color::white()) ? 1 : 0;
        }
    EXPECT_GT(highlighted, 20);
    EXPECT_GT(white, 60);

    // The title is drawn with the real font: light pixels inside its line, none above it.
    int light = 0;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 50; y < 90; ++y) light += shot.GetPixel(x, y).r > 0.8f;
    EXPECT_GT(light, 200);
    for (int x = 0; x < shot.width(); ++x) EXPECT_TRUE(Near(shot.GetPixel(x, 5), DemoColors::kBackground)) << x;
}

TEST_F(HeadlessApp, TappingTheButtonFadesThePictureOnScreen) {
    Start();
    FlowApp driver(*app);
    std::string why;
    Automation::Selector fade;
    fade.id = "btnFade";
    ASSERT_TRUE(driver.Tap(fade, 1, 0, why)) << why;
    Frames(60);  // a second of app time; the fade takes half of one
    Engine::Texture shot;
    ASSERT_TRUE(app->Capture(shot, why)) << why;
    EXPECT_TRUE(Near(Pixel(shot, Demo::kPictureCentre + Vector2{-260, 260}), Demo::DemoColors::kBackground));
    Automation::Selector hidden, picture;
    hidden.text = "Picture hidden";
    picture.id = "Picture";
    EXPECT_TRUE(driver.IsVisible(hidden));
    EXPECT_FALSE(driver.IsVisible(picture));
}

// Platform overlays (toasts, dialogs, full-screen ads) live on a canvas of a high sorting
// order: they stay on top of the app's canvases, even of ones made after them.
TEST_F(HeadlessApp, OverlayCanvasDrawsAboveLaterAppCanvases) {
    Start();
    auto makeCanvas = [](const char* name, int order, Engine::Rect anchors, Color color) {
        auto* root = Engine::GameObject::Create(name);
        root->AddComponent<UI::RectTransform>();
        root->AddComponent<UI::Canvas>()->SetSortingOrder(order);
        auto* child = Engine::GameObject::Create("Box", root);
        auto* rt = child->AddComponent<UI::RectTransform>();
        rt->SetAnchors({anchors.x, anchors.y}, {anchors.xMax(), anchors.yMax()});
        rt->SetSizeDelta({0, 0});
        child->AddComponent<UI::Image>()->SetColor(color);
    };
    makeCanvas("Toast", 1000, {0.25f, 0.45f, 0.5f, 0.1f}, Color::white());
    makeCanvas("LateScreen", 0, {0, 0, 1, 1}, Color::red());
    Frames(1);
    Engine::Texture shot;
    std::string why;
    ASSERT_TRUE(app->Capture(shot, why)) << why;
    EXPECT_TRUE(Near(Pixel(shot, {540, 960}), Color::white()));
    EXPECT_TRUE(Near(Pixel(shot, {100, 100}), Color::red()));
}

TEST_F(HeadlessApp, FastForwardDrawsOnlyWhenPixelsAreWanted) {
    Start();
    int before = app->renderedFrames();
    Frames(120);
    EXPECT_EQ(app->renderedFrames(), before);
    Engine::Texture shot;
    std::string why;
    ASSERT_TRUE(app->Capture(shot, why)) << why;
    EXPECT_EQ(app->renderedFrames(), before + 1);
    // A recording needs every frame, for as long as any recording runs.
    auto& screen = Engine::Service<Shell::IScreenCapture>::Get();
    screen.NeedEveryFrame(true);
    screen.NeedEveryFrame(true);
    Frames(3);
    EXPECT_EQ(app->renderedFrames(), before + 4);
    screen.NeedEveryFrame(false);
    Frames(1);
    EXPECT_EQ(app->renderedFrames(), before + 5);
    screen.NeedEveryFrame(false);
    Frames(3);
    EXPECT_EQ(app->renderedFrames(), before + 5);
}

TEST_F(HeadlessApp, AppCodeReadsTheScreenAndWritesPngs) {
    Start();
    auto* screen = Engine::Service<Shell::IScreenCapture>::TryGet();
    ASSERT_NE(screen, nullptr);
    Engine::Texture shot;
    ASSERT_TRUE(screen->ReadScreen(shot));
    EXPECT_TRUE(Near(Pixel(shot, Demo::kButtonCentre + Vector2{-190, 0}), Demo::DemoColors::kButton));
    std::string path = dir / "thumb.png";
    ASSERT_TRUE(screen->WritePng(shot, path));
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_FALSE(screen->WritePng(Engine::Texture(), dir / "empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    app.reset();
    EXPECT_EQ(Engine::Service<Shell::IScreenCapture>::TryGet(), nullptr);
}

TEST_F(HeadlessApp, PauseResumeAndQuitReachComponentsAndQuitSaves) {
    Start();
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<LifecycleProbe>();
    probe->app = app.get();
    Frames(1);
    app->OnPause(true);
    app->OnPause(true);  // a second minimise while paused is no news
    Frames(1);
    app->OnPause(false);
    Frames(1);
    app->OnQuit();
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(app->quitting());

    Engine::System::SqliteSettingsStore stored(dir / "data/settings.db");
    EXPECT_EQ(stored.GetString("probe"), "written at quit");
}

TEST_F(HeadlessApp, RelaunchKeepsSettingsAndClearStateWipesThem) {
    Start();
    app->settings().SetInt("kept", 5);
    std::string why;
    ASSERT_TRUE(app->Launch(false, why)) << why;
    EXPECT_EQ(app->settings().GetInt("kept"), 5);
    std::ofstream(dir / "data/nocturo.log") << "the run's log\n";
    std::ofstream(dir / "data/download.mp4") << "state";
    ASSERT_TRUE(app->Launch(true, why)) << why;
    EXPECT_FALSE(app->settings().HasKey("kept"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/download.mp4"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/nocturo.log"));

    // A folder the app did not make is never wiped.
    AppOptions foreign = Options();
    foreign.dataDir = dir / "someone-else";
    std::filesystem::create_directories(foreign.dataDir);
    std::ofstream(foreign.dataDir + "/letter.txt") << "keep me";
    App other(foreign, AppPaths::Resolve(foreign, "nocturo"));
    ASSERT_TRUE(other.OpenShell(why)) << why;
    EXPECT_FALSE(other.Launch(true, why));
    EXPECT_NE(why.find("not made by nocturo"), std::string::npos) << why;
    EXPECT_TRUE(std::filesystem::exists(foreign.dataDir + "/letter.txt"));
}

TEST_F(HeadlessApp, TemporaryFilesOfAKilledRunAreGoneAfterTheNextStart) {
    Start();
    app.reset();
    // What a run killed in the middle of a download, a save and a thumbnail leaves.
    std::filesystem::create_directories(dir / "data/videos");
    std::ofstream(dir / "data/videos/ghost_call.mp4.tmp-a1B2c3") << "half a video";
    std::ofstream(dir / "data/notifications.json.tmp-ZZ9zz9") << "{";
    std::ofstream(dir / "data/image_3.png.part") << "png";
    std::ofstream(dir / "data/videos/ghost_call.mp4") << "a whole video";
    std::ofstream(dir / "data/notes.tmp-long-name") << "not one of ours";
    Start();
    EXPECT_FALSE(std::filesystem::exists(dir / "data/videos/ghost_call.mp4.tmp-a1B2c3"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/notifications.json.tmp-ZZ9zz9"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/image_3.png.part"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/videos/ghost_call.mp4"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/notes.tmp-long-name"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/settings.db"));
    app.reset();

    // A --data-dir the app did not make keeps everything.
    AppOptions foreign = Options();
    foreign.dataDir = dir / "downloads";
    std::filesystem::create_directories(foreign.dataDir);
    std::ofstream(foreign.dataDir + "/film.mkv.part") << "someone's download";
    Start(foreign);
    EXPECT_TRUE(std::filesystem::exists(foreign.dataDir + "/film.mkv.part"));
}

TEST_F(HeadlessApp, ServicesAreProvidedForTheRunAndFlagsActOnThem) {
    AppOptions options = Options();
    options.network = false;
    options.grants = {"camera"};
    Start(options);
    auto* reach = Engine::Service<Engine::System::IReachability>::TryGet();
    auto* permissions = Engine::Service<Engine::System::IPermissionService>::TryGet();
    ASSERT_NE(reach, nullptr);
    ASSERT_NE(permissions, nullptr);
    ASSERT_NE(Engine::Service<Engine::System::ISettingsStore>::TryGet(), nullptr);
    EXPECT_EQ(reach->InternetReachability(), Engine::System::NetworkReachability::NotReachable);
    EXPECT_TRUE(permissions->HasPermission(Engine::System::kCameraPermission));
    app->SetNetworkReachable(true);
    EXPECT_NE(reach->InternetReachability(), Engine::System::NetworkReachability::NotReachable);
    EXPECT_FALSE(app->services().sdksRunning());

    // A headless run logs the program a link would start instead of starting it.
    {
        Engine::ScopedLogCapture log;
        EXPECT_TRUE(Engine::Service<Engine::System::IIntents>::Get().OpenUrl("https://example.org/nocturo"));
        EXPECT_TRUE(log->Contains("https://example.org/nocturo")) << "the link was not logged";
    }
    // The phone frame shakes while the vibrator runs, and rests after it.
    Engine::Service<Engine::System::IVibrator>::Get().Vibrate(200);
    Frames(1);
    EXPECT_NE(app->services().FrameShake(), Vector2{});
    Frames(20);
    EXPECT_EQ(app->services().FrameShake(), Vector2{});

    app.reset();
    EXPECT_EQ(Engine::Service<Engine::System::IReachability>::TryGet(), nullptr);
    EXPECT_EQ(Engine::Service<Engine::System::ISettingsStore>::TryGet(), nullptr);
}

TEST_F(HeadlessApp, AdsDebugFlagReachesTheAdManagerAtEveryLaunch) {
    AppOptions options = Options();
    options.adsDebug = true;
    Start(options);
    EXPECT_TRUE(AdsManager::DebugBuild());
    app.reset();
    Start(Options());
    EXPECT_FALSE(AdsManager::DebugBuild());
}

// The ad catalogue and build settings of the source tree, and a content server beside them.
AppOptions WithAdContent(AppOptions options, const TempDir& dir) {
    const char* source = std::getenv("NOCTURO_SOURCE_DIR");
    EXPECT_NE(source, nullptr);
    std::filesystem::create_directories(options.contentDir + "/catalogues");
    std::filesystem::copy_file(std::string(source ? source : ".") + "/content/catalogues/ads.json",
                               options.contentDir + "/catalogues/ads.json");
    std::filesystem::copy_file(std::string(source ? source : ".") + "/content/build_settings.json",
                               options.contentDir + "/build_settings.json");
    // The default content server, beside the content folder.
    std::filesystem::create_directories(dir / "content-server");
    std::ofstream(dir / "content-server/remote_config.json") << R"({"time_load_startapp": 7})";
    return options;
}

TEST_F(HeadlessApp, ContentWithAnAdCatalogueStartsTheSdkStandIns) {
    Start(WithAdContent(Options(), dir));
    EXPECT_TRUE(app->services().sdksRunning());
    EXPECT_NE(Engine::Service<Sdk::IAnalytics>::TryGet(), nullptr);
    EXPECT_NE(app->runtime().Find("SdkFlushOnPause"), nullptr);

    // Remote config fetches over the app's HTTP client, which the frame loop polls.
    auto& remote = Engine::Service<Sdk::IRemoteConfig>::Get();
    std::optional<Sdk::TaskStatus> fetched;
    remote.FetchAsync(0, [&](Sdk::TaskStatus s) { fetched = s; });
    for (int i = 0; i < 5000 && !fetched; ++i) {
        app->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(fetched, Sdk::TaskStatus::RanToCompletion);
    remote.ActivateAsync();
    EXPECT_EQ(remote.GetValue("time_load_startapp").DoubleValue(), 7);
}

TEST_F(HeadlessApp, ARunningAppLeavesNoDescriptorToStartedPrograms) {
    const std::set<int> before = TestSupport::InheritableDescriptors();
    Start(WithAdContent(Options(), dir));
    // Its settings database, fonts, SDK files, HTTP client and a fetch under way.
    std::optional<Sdk::TaskStatus> fetched;
    Engine::Service<Sdk::IRemoteConfig>::Get().FetchAsync(0, [&](Sdk::TaskStatus s) { fetched = s; });
    for (int i = 0; i < 5000 && !fetched; ++i) {
        app->Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string why;
    ASSERT_TRUE(app->SaveScreenshot(dir / "shot.png", why)) << why;
    EXPECT_EQ(TestSupport::NewDescriptors(before, TestSupport::InheritableDescriptors()), "");
}

TEST_F(HeadlessApp, BrokenContentSettingsStopTheStart) {
    AppOptions options = Options();
    std::ofstream(options.contentDir + "/build_settings.json") << "{\"mediationSdkKey\": \"\"}";
    std::string why;
    EXPECT_FALSE(TryStart(options, why));
    EXPECT_NE(why.find("build_settings.json"), std::string::npos) << why;
    EXPECT_EQ(Engine::Service<Engine::System::ISettingsStore>::TryGet(), nullptr);
}

// The smallest content folder the core accepts: every catalogue, empty, and the knock sound.
void WriteEmptyCatalogues(const std::string& contentDir) {
    std::filesystem::create_directories(contentDir + "/catalogues");
    std::filesystem::create_directories(contentDir + "/sounds");
    for (const char* name : {"characters", "selfies", "horror_sounds", "videos", "notifications"})
        std::ofstream(contentDir + "/catalogues/" + name + ".json") << R"({"dataList": []})";
    std::ofstream(contentDir + "/catalogues/doors.json") << R"({"KnockSound": "sounds/knock.wav", "dataList": []})";
    std::ofstream(contentDir + "/catalogues/letter_borders.json") << R"({"Data": []})";
    std::ofstream(contentDir + "/catalogues/envelopes.json") << R"({"data": []})";
    std::ofstream(contentDir + "/catalogues/call_skins.json") << R"({"skins": []})";
    std::ofstream(contentDir + "/sounds/knock.wav") << "RIFF";
}

TEST_F(HeadlessApp, BuiltContentIsCheckedAtStartAndABrokenCatalogueStopsIt) {
    AppOptions options = Options();
    WriteEmptyCatalogues(options.contentDir);
    // The default content-server address is accepted by the check.
    Start(options);
    EXPECT_FALSE(app->contentRefused());
    // The core reads and writes the run's settings store.
    EXPECT_EQ(&SettingsAccess::Store(), &app->settings());
    app.reset();
    EXPECT_THROW(SettingsAccess::Store(), Engine::ServiceMissingError);

    std::ofstream(options.contentDir + "/catalogues/characters.json") << R"({"dataList": [
        {"scaryCharacter": 1, "index": 0, "clip": []},
        {"scaryCharacter": 3, "clip": []}]})";
    std::string why;
    EXPECT_FALSE(TryStart(options, why));
    EXPECT_TRUE(app->contentRefused());
    EXPECT_NE(why.find("catalogues/characters.json, entry 1, field 'index'"), std::string::npos) << why;
    EXPECT_EQ(Engine::Service<Engine::System::ISettingsStore>::TryGet(), nullptr);
}

TEST_F(HeadlessApp, ContentServerAddressWithoutTheFinalSlashStopsTheStart) {
    AppOptions options = Options();
    WriteEmptyCatalogues(options.contentDir);
    options.contentUrl = "https://videos.example.org/nocturo";
    std::string why;
    EXPECT_FALSE(TryStart(options, why));
    EXPECT_TRUE(app->contentRefused());
    EXPECT_NE(why.find("https://videos.example.org/nocturo"), std::string::npos) << why;
}

// The app starts in its first scene, which hands over to the loading screen, which lets the
// hub appear; nothing answers for consent here, so the hub comes when the loading screen's
// wait runs out.
TEST_F(HeadlessApp, StartsInTheFirstSceneAndReachesTheHubUnlessAnotherIsNamed) {
    AppOptions options = Options();
    options.scene.clear();
    Start(options);
    ASSERT_NE(app->runtime().activeScene(), nullptr);
    EXPECT_EQ(app->runtime().activeScene()->name(), "Init");
    std::vector<std::pair<std::string, double>> seen;
    double start = app->Now();
    for (int i = 0; i < 60 * 40 && app->runtime().activeScene()->name() != "Game"; ++i) {
        app->Frame();
        const std::string& now = app->runtime().activeScene()->name();
        if ((seen.empty() ? std::string("Init") : seen.back().first) != now)
            seen.emplace_back(app->runtime().activeScene()->name(), app->Now() - start);
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Loading");
    EXPECT_NEAR(seen[0].second, 2.0, 0.05);
    EXPECT_EQ(seen[1].first, "Game");
    // 2 s of the first scene, 1 + 0.1 + 8 s of the bar, then at most the 8 s of the answers.
    EXPECT_GE(seen[1].second, 2 + 9.1 - 0.05);
    EXPECT_LE(seen[1].second, 2 + 9.1 + 8 + 0.2);
    EXPECT_NE(app->runtime().FindObjectOfType<HUD>(), nullptr);
    // A relaunch (a flow's launchApp) comes back to the first scene.
    std::string why;
    ASSERT_TRUE(app->Launch(true, why)) << why;
    EXPECT_EQ(app->runtime().activeScene()->name(), "Init");

    options.scene = "Game";
    Start(options);
    EXPECT_EQ(app->runtime().activeScene()->name(), "Game") << "tests may skip the start";

    options.scene = "Lobby";
    EXPECT_FALSE(TryStart(options, why));
    EXPECT_TRUE(app->contentRefused()) << "a bad scene name is bad input, like a bad flag";
    std::string names;
    for (const std::string& name : Scenes::BuildNames()) names += (names.empty() ? "" : ", ") + name;
    EXPECT_NE(names.find("Letter"), std::string::npos);
    EXPECT_TRUE(names.starts_with("Init, Loading, Game, ")) << names;
    EXPECT_TRUE(names.ends_with(", Demo")) << "the demo stays last: " << names;
    EXPECT_EQ(why, "unknown scene 'Lobby' for --scene; the build has " + names);
}

}  // namespace
}  // namespace Nocturo::App
