#pragma once
// The running app: the frame loop, its clock, the scenes, the UI, the renderer and the shell
// (a window, or an offscreen target when headless). Shell events arrive here and go to the UI
// input queue and the runtime's pause / quit notifications.

#include <memory>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Service.h"
#include "platform/engine/Texture.h"
#include "platform/gui/DrawList.h"
#include "platform/shell/FrameClock.h"
#include "platform/shell/IScreenCapture.h"
#include "platform/shell/ShellEvents.h"
#include "platform/system/ISettingsStore.h"

namespace Engine::Media {
class MediaContext;
}  // namespace Engine::Media
namespace Render {
class OffscreenTarget;
class SdlRenderer;
}  // namespace Render
namespace Shell {
class SdlWindow;
}

namespace Nocturo::App {

// Why the start scene asked for cannot be used, or "" when it is in the build list (an empty
// name means the first scene).
std::string RefuseStartScene(const std::string& scene);

class App : public Shell::IShellListener, public Shell::IScreenCapture {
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
    // (Re)starts the app at its start scene (--scene, else the first of the build list); wipes the data folder first when asked.
    // storeConsent: start as if the user had accepted the consent form on an earlier run,
    // when no choice is kept yet.
    bool Launch(bool clearState, std::string& why, bool storeConsent = false);
    // Whether the last refused launch was refused because of bad input (broken content, a start
    // scene the build does not have) rather than a fault of the machine.
    bool contentRefused() const { return contentRefused_; }

    // Ends the running app as the system stops one (quit hooks run, settings are saved);
    // Launch starts it again. Frames of a stopped app only move the clock.
    void Stop() { ShutDownRuntime(); }
    bool running() const { return runtime_ != nullptr; }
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
    int renderedFrames() const { return renderedFrames_; }
    // Frames whose drawing was left out because they showed exactly what the last one showed,
    // and frames drawn again only in the part that changed.
    int unchangedFrames() const { return unchangedFrames_; }
    int partialFrames() const { return partialFrames_; }

    // The screen for app code (provided through the service locator while the shell is open).
    bool ReadScreen(Engine::Texture& into) override;
    void NeedEveryFrame(bool on) override;
    Engine::System::Status WritePng(const Engine::Texture& picture, const std::string& path) override;

    // Device state that flows set: reachability forced on or off, a permission granted as if
    // the user had allowed it.
    void SetNetworkReachable(bool on);
    void GrantPermission(const std::string& permission);
    AppServices& services();

    Engine::Runtime& runtime() { return *runtime_; }
    // The settings store in the data folder; saved when the app pauses and when it quits.
    Engine::System::ISettingsStore& settings();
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
    std::unique_ptr<Engine::Runtime> runtime_;
    // Both are let go of before the runtime whose frames they join.
    std::unique_ptr<Engine::Media::MediaContext> media_;
    std::unique_ptr<AppServices> services_;
    std::unique_ptr<Shell::SdlWindow> window_;
    std::unique_ptr<Render::OffscreenTarget> offscreen_;
    std::unique_ptr<Render::SdlRenderer> renderer_;
    int everyFrameHolders_ = 0;
    std::unique_ptr<Engine::ScopedService<Shell::IScreenCapture>> screenService_;
    bool quit_ = false;
    bool paused_ = false;
    bool contentRefused_ = false;
    int renderedFrames_ = 0;
    int unchangedFrames_ = 0;
    int partialFrames_ = 0;
    // What the output shows now (the last list drawn), to tell what the next frame changes.
    UI::DrawList shown_;
    bool shownValid_ = false;
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace Nocturo::App
