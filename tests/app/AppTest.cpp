#include "app/App.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/FlowApp.h"
#include "platform/backend/desktop/services/SqliteSettingsStore.h"
#include "platform/backend/desktop/services/TempDir.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "scenes/demo/DemoScene.h"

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

    void Start(bool fastForward = true) {
        AppOptions options;
        options.headless = true;
        options.fastForward = fastForward;
        options.seed = 7;
        options.dataDir = dir / "data";
        const char* build = std::getenv("NOCTURO_BUILD_DIR");
        std::string exe = std::string(build ? build : ".") + "/src/app/nocturo";
        app = std::make_unique<App>(options, AppPaths::Resolve(options, exe));
        std::string why;
        ASSERT_TRUE(app->OpenShell(why)) << why;
        ASSERT_TRUE(app->Launch(false, why)) << why;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame();
    }
    Color Pixel(const Engine::Texture& shot, Vector2 canvas) {
        // The headless output is half the reference canvas; canvas y grows upwards.
        return shot.GetPixel(static_cast<int>(canvas.x / 2), static_cast<int>((1920 - canvas.y) / 2));
    }
};

::testing::AssertionResult Near(Color actual, Color expected) {
    auto off = [](float a, float b) { return std::abs(a - b) > 0.02f; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
                                             << expected.r << ", " << expected.g << ", " << expected.b << ")";
    return ::testing::AssertionSuccess();
}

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
    ASSERT_TRUE(driver.Tap({.text = "", .id = "btnFade"}, why)) << why;
    Frames(60);  // a second of app time; the fade takes half of one
    Engine::Texture shot;
    ASSERT_TRUE(app->Capture(shot, why)) << why;
    EXPECT_TRUE(Near(Pixel(shot, Demo::kPictureCentre + Vector2{-260, 260}), Demo::DemoColors::kBackground));
    EXPECT_TRUE(driver.IsVisible({.text = "Picture hidden", .id = ""}));
    EXPECT_FALSE(driver.IsVisible({.text = "", .id = "Picture"}));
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
    // The screen recorder needs every frame.
    app->SetRenderEveryFrame(true);
    Frames(3);
    EXPECT_EQ(app->renderedFrames(), before + 4);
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

    Engine::SqliteSettingsStore stored(dir / "data/settings.db");
    EXPECT_EQ(stored.GetString("probe"), "written at quit");
}

TEST_F(HeadlessApp, RelaunchKeepsSettingsAndClearStateWipesThem) {
    Start();
    app->settings().SetInt("kept", 5);
    std::string why;
    ASSERT_TRUE(app->Launch(false, why)) << why;
    EXPECT_EQ(app->settings().GetInt("kept"), 5);
    ASSERT_TRUE(app->Launch(true, why)) << why;
    EXPECT_FALSE(app->settings().HasKey("kept"));
}

}  // namespace
}  // namespace Nocturo::App
