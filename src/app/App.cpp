#include "app/App.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ads/AdsManager.h"
#include "app/AppMedia.h"
#include "platform/backend/sdl/render/OffscreenTarget.h"
#include "platform/backend/sdl/render/PngWriter.h"
#include "platform/backend/sdl/render/SdlRenderer.h"
#include "platform/backend/sdl/shell/SdlWindow.h"
#include "platform/backend/sdl/text/SdlTtfFont.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadDispatcher.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/InputQueue.h"
#include "platform/gui/Screen.h"
#include "platform/media/MediaContext.h"
#include "scenes/SceneList.h"

namespace Nocturo::App {
namespace {

std::atomic<bool> g_signalQuit{false};

Shell::FrameClock::Mode ClockMode(const AppOptions& o) {
    if (!o.headless) return Shell::FrameClock::Mode::Steady;
    return o.fastForward ? Shell::FrameClock::Mode::ManualFastForward : Shell::FrameClock::Mode::ManualRealTime;
}

// The colour behind every canvas.
constexpr Engine::Color kClearColor{0, 0, 0, 1};
// Above this share of the screen a changed frame is drawn whole: one pass over the screen
// costs less than the clipped passes over most of it.
constexpr float kPartialShare = 0.5f;

}  // namespace

std::string RefuseStartScene(const std::string& scene) {
    if (scene.empty()) return "";
    std::string known;
    for (const auto& name : Scenes::BuildNames()) {
        if (name == scene) return "";
        known += (known.empty() ? "" : ", ") + name;
    }
    return "unknown scene '" + scene + "' for --scene; the build has " + known;
}

App::App(AppOptions options, AppPaths paths)
    : options_(std::move(options)), paths_(std::move(paths)), clock_(ClockMode(options_), options_.frameStep) {}

App::~App() {
    ShutDownRuntime();
    screenService_.reset();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
}

void App::RequestQuitFromSignal() { g_signalQuit = true; }

bool App::OpenShell(std::string& why) {
    Backend::InstallSdlTtfFonts();
    screenService_ = std::make_unique<Engine::ScopedService<Shell::IScreenCapture>>(this);
    if (options_.headless) {
        offscreen_ = std::make_unique<Render::OffscreenTarget>(kHeadlessWidth, kHeadlessHeight);
        if (!offscreen_->ok()) {
            why = "cannot create the offscreen renderer";
            return false;
        }
        renderer_ = std::make_unique<Render::SdlRenderer>(offscreen_->renderer());
        UI::Screen::SetSize(kHeadlessWidth, kHeadlessHeight);
        return true;
    }
    window_ = std::make_unique<Shell::SdlWindow>();
    if (!window_->Open("Nocturo", why)) {
        window_.reset();
        return false;
    }
    renderer_ = std::make_unique<Render::SdlRenderer>(window_->renderer());
    UI::Screen::SetSize(window_->viewportWidth(), window_->viewportHeight());
    return true;
}

void App::ShutDownRuntime() {
    if (runtime_) {
        // A relaunch ends the running app the way closing it would, so nothing is lost.
        if (!runtime_->quitRequested()) runtime_->Quit();
        SaveSettings();
        // Every object goes while the services it may call on its way out are still there.
        for (Engine::Scene* scene : {runtime_->activeScene(), &runtime_->keepAliveScene()})
            while (scene && scene->rootCount() > 0) Engine::DestroyImmediate(scene->GetRoot(0));
        services_.reset();
        media_.reset();
        runtime_.reset();
    }
    UI::InputQueue::Clear();
}

Engine::System::ISettingsStore& App::settings() { return services().settings(); }

AppServices& App::services() {
    if (!services_) throw std::logic_error("the app is not launched");
    return *services_;
}

void App::SaveSettings() {
    if (services_) services_->Save();
}

bool App::Launch(bool clearState, std::string& why, bool storeConsent) {
    ShutDownRuntime();
    contentRefused_ = false;
    std::string refused = RefuseStartScene(options_.scene);
    if (refused.empty()) refused = Scenes::RefuseBuild();
    if (!refused.empty()) {
        why = refused;
        contentRefused_ = true;
        return false;
    }
    if (clearState ? !ClearDataDir(paths_.dataDir, why) : !EnsureDataDir(paths_.dataDir, why)) return false;
    if (options_.seed) Engine::Random::InitState(*options_.seed);
    runtime_ = std::make_unique<Engine::Runtime>(clock_.clock());
    media_ = CreateAppMedia(*runtime_, options_, paths_);
    services_ = std::make_unique<AppServices>();
    if (!services_->Start(*runtime_, options_, paths_, why, storeConsent)) {
        contentRefused_ = true;
        ShutDownRuntime();
        return false;
    }
    runtime_->AddSystem(Engine::FramePhase::Render, [this] {
        // Fast-forwarded frames are drawn only when their pixels are wanted: compositing costs
        // far more than the frame's own work.
        if (!options_.fastForward || everyFrameHolders_ > 0) RenderNow(nullptr);
    });
    // Chosen before any scene makes the ad manager: a debug run starts no ad SDK.
    AdsManager::SetDebugBuild(options_.adsDebug);
    Scenes::RegisterBuildList(*runtime_, {paths_.contentDir, paths_.demoClip});
    if (options_.scene.empty()) runtime_->LoadScene(0);
    else runtime_->LoadScene(options_.scene);
    paused_ = false;
    shownValid_ = false;
    // The first frame applies the load so the scene is there when Launch returns.
    Frame();
    return true;
}

void App::Frame() {
    // Fast-forward skips the time the app spends idle, not the time an answer from the
    // network takes: while the remote values are on their way, frames keep to real time, so a
    // slow answer reaches the app as late as it would reach a person, never a minute late.
    if (options_.fastForward && services_ && services_->contentFetchPending())
        std::this_thread::sleep_for(std::chrono::duration<double>(clock_.step()));
    clock_.BeginFrame();
    if (g_signalQuit.exchange(false)) OnQuit();
    if (window_) {
        if (services_) window_->SetShake(services_->FrameShake());
        window_->PumpEvents(*this);
        auto* events = UI::EventSystem::current();
        window_->SetTextInput(events && events->focusedInput() != nullptr);
    }
    if (quit_ || !runtime_) return;
    runtime_->Tick();
    if (runtime_->quitRequested() && !quit_) {
        // The app asked to quit: its components have had their quit notification.
        quit_ = true;
        SaveSettings();
    }
}

void App::RunUntilQuit() {
    while (!quit_) Frame();
}

void App::RenderNow(Engine::Texture* capture) {
    if (!renderer_) return;
    if (window_ && window_->minimized() && !capture) return;
    UI::DrawList list;
    list.Build();
    // A frame that shows what the output already shows is not drawn again; one that changes a
    // small part redraws that part only. Pictures wanted by others (captures, a recording)
    // are drawn whole.
    bool whole = capture || everyFrameHolders_ > 0 || !shownValid_ || UI::Screen::width() != shownWidth_ ||
                 UI::Screen::height() != shownHeight_;
    Engine::Rect area;
    // A capture of the frame just drawn (the recorder reads the screen after the frame's own
    // drawing) reads it as it is.
    if (capture && shownValid_ && UI::Screen::width() == shownWidth_ && UI::Screen::height() == shownHeight_ &&
        list.ChangedArea(shown_, area) && (area.width <= 0 || area.height <= 0)) {
        renderer_->ReadPixels(*capture);
        return;
    }
    if (!whole) {
        if (!list.ChangedArea(shown_, area) ||
            area.width * area.height > kPartialShare * UI::Screen::kReferenceWidth * UI::Screen::kReferenceHeight) {
            whole = true;
        } else if (area.width <= 0 || area.height <= 0) {
            ++unchangedFrames_;
            shown_ = std::move(list);
            // The window may still have to show the same screen again (uncovered, shaken).
            if (window_ && window_->NeedsPresent()) window_->Present();
            return;
        }
    }
    // The window draws into its own copy of the screen, which keeps its pixels unless lost.
    if (window_ && !window_->BeginFrame()) whole = true;
    renderer_->Render(list, kClearColor, whole ? nullptr : &area);
    if (capture) renderer_->ReadPixels(*capture);
    if (window_) {
        SDL_Rect drawn = renderer_->lastDrawn();
        window_->Present(whole ? nullptr : &drawn);
    }
    if (!whole) ++partialFrames_;
    ++renderedFrames_;
    shown_ = std::move(list);
    shownValid_ = true;
    shownWidth_ = UI::Screen::width();
    shownHeight_ = UI::Screen::height();
}

bool App::Capture(Engine::Texture& into, std::string& why) {
    if (!renderer_ || !runtime_) {
        why = "nothing is running";
        return false;
    }
    RenderNow(&into);
    if (into.width() == 0) {
        why = "the renderer returned no pixels";
        return false;
    }
    return true;
}

bool App::SaveScreenshot(const std::string& path, std::string& why) {
    Engine::Texture pixels;
    if (!Capture(pixels, why)) return false;
    return Render::WritePng(pixels, path, why);
}

bool App::ReadScreen(Engine::Texture& into) {
    std::string why;
    if (Capture(into, why)) return true;
    Engine::Log::Error("Cannot read the screen: {0}", why);
    return false;
}

void App::NeedEveryFrame(bool on) { everyFrameHolders_ = std::max(0, everyFrameHolders_ + (on ? 1 : -1)); }

Engine::System::Status App::WritePng(const Engine::Texture& picture, const std::string& path) {
    std::string why;
    return Render::WritePng(picture, path, why) ? Engine::System::Status::Ok() : Engine::System::Status::Fail(why);
}

void App::OnPointer(Shell::PointerPhase phase, Engine::Vector2 position) {
    switch (phase) {
        case Shell::PointerPhase::Down:
            UI::InputQueue::PointerDown(position);
            break;
        case Shell::PointerPhase::Move:
            UI::InputQueue::PointerMove(position);
            break;
        case Shell::PointerPhase::Up:
            UI::InputQueue::PointerUp(position);
            break;
    }
}

void App::OnBack() { UI::InputQueue::Back(); }
void App::OnText(const std::string& text) { UI::InputQueue::TextInput(text); }
void App::OnErase() { UI::InputQueue::KeyDown(UI::Key::Backspace); }

void App::OnPause(bool paused) {
    if (paused == paused_ || !runtime_) return;
    paused_ = paused;
    runtime_->SetApplicationPaused(paused);
    // The components have written what they keep; make it durable before the app may be killed.
    if (paused) SaveSettings();
}

void App::OnQuit() {
    if (quit_) return;
    quit_ = true;
    if (runtime_ && !runtime_->quitRequested()) runtime_->Quit();
    SaveSettings();
}

void App::SetNetworkReachable(bool on) {
    Engine::Log::Info("Network {0}", on ? "on" : "off");
    if (services_) services_->SetNetwork(on);
}

void App::GrantPermission(const std::string& permission) {
    if (services_) services_->GrantPermission(permission);
}

void App::OnResize(int width, int height) { UI::Screen::SetSize(width, height); }

}  // namespace Nocturo::App
