#pragma once
// The running app: the frame loop, its clock, the scenes, the UI, the renderer and the shell
// (a window, or an offscreen target when headless). Shell events arrive here and go to the UI
// input queue and the runtime's pause / quit notifications.

#include <memory>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture.h"
#include "platform/services/ISettingsStore.h"
#include "platform/shell/FrameClock.h"
#include "platform/shell/ShellEvents.h"

namespace Engine {
class MediaContext;
class SqliteSettingsStore;
}  // namespace Engine
namespace Render {
class OffscreenTarget;
class SdlRenderer;
}  // namespace Render
namespace Shell {
class SdlWindow;
}

namespace Nocturo::App {

class App : public Shell::IShellListener {
public:
    // Headless output size: half the reference canvas.
    static constexpr int kHeadlessWidth = 540;
    static constexpr int kHeadlessHeight = 960;

    App(AppOptions options, AppPaths paths);
    ~App() override;
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the window or the offscreen target. False (with why) when that is impossible.
    bool OpenShell(std::string& why);
    // (Re)starts the app at its first scene; wipes the data folder first when asked.
    bool Launch(bool clearState, std::string& why);

    // One frame: clock, shell events, the runtime's frame (rendering when pixels are needed).
    void Frame();
    // Frames until the window closes or a quit is asked for (signals included).
    void RunUntilQuit();
    bool quitting() const { return quit_; }
    double Now() const { return clock_.Now(); }
    // Seconds of app time one frame moves the clock (headless runs step it exactly).
    double frameStep() const { return clock_.step(); }

    // Draws the current state now and copies the pixels out.
    bool Capture(Engine::Texture& into, std::string& why);
    bool SaveScreenshot(const std::string& path, std::string& why);
    // Every frame is drawn while something (the screen recorder) needs each one.
    void SetRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    int renderedFrames() const { return renderedFrames_; }

    // Stand-ins for the device state that flows and flags set; the platform services read them.
    void SetNetworkReachable(bool on);
    bool networkReachable() const { return network_; }
    void GrantPermission(const std::string& permission);
    bool permissionGranted(const std::string& permission) const;

    Engine::Runtime& runtime() { return *runtime_; }
    // The settings store in the data folder; saved when the app pauses and when it quits.
    Engine::ISettingsStore& settings();
    const AppOptions& options() const { return options_; }
    const AppPaths& paths() const { return paths_; }
    bool headless() const { return options_.headless; }

    // Called from signal handlers: asks the loop to end after the current frame.
    static void RequestQuitFromSignal();

    // Shell events.
    void OnPointer(Shell::PointerPhase phase, Engine::Vector2 position) override;
    void OnBack() override;
    void OnText(const std::string& text) override;
    void OnErase() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnResize(int width, int height) override;

private:
    void RenderNow(Engine::Texture* capture);
    void ShutDownRuntime();
    void SaveSettings();

    AppOptions options_;
    AppPaths paths_;
    Shell::FrameClock clock_;
    std::unique_ptr<Engine::SqliteSettingsStore> settings_;
    std::unique_ptr<Engine::Runtime> runtime_;
    // Destroyed before the runtime it pumps.
    std::unique_ptr<Engine::MediaContext> media_;
    std::unique_ptr<Shell::SdlWindow> window_;
    std::unique_ptr<Render::OffscreenTarget> offscreen_;
    std::unique_ptr<Render::SdlRenderer> renderer_;
    bool renderEveryFrame_ = false;
    bool quit_ = false;
    bool paused_ = false;
    int renderedFrames_ = 0;
    bool network_ = true;
    std::vector<std::string> granted_;
};

}  // namespace Nocturo::App
