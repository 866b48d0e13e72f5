#include "platform/backend/sdl/shell/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace Shell {

namespace {

// Whether the renderer's GL draws on the CPU (Mesa's llvmpipe or softpipe, as on a virtual
// display): it wakes a pool of threads for every frame and costs more than SDL's own software
// renderer, which draws into the window's surface.
bool DrawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

bool SdlWindow::HasGpuDevice(const std::string& devices) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Mesa's render and card nodes, NVIDIA's own driver, the GPU of a Linux guest on Windows.
    for (const char* node : {"nvidiactl", "nvidia0", "dxg"})
        if (fs::exists(fs::path(devices) / node, ec)) return true;
    for (fs::directory_iterator it(fs::path(devices) / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
}

SdlWindow::~SdlWindow() {
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also lets go of what SDL set up beside its subsystems (its D-Bus
    // connection among them).
    if (ownsVideo_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindow::Open(const std::string& title, std::string& why) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    ownsVideo_ = true;
    // Fit a 9:16 window (frame included) into 90% of the usable screen height.
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    int height = std::max(480, static_cast<int>(usable.h * 0.9));
    int width = static_cast<int>(std::lround(height * (1 - 2 * kBezel) * 9.0 / 16.0 + height * 2 * kBezel));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        why = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 200, 320);
    bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // Without a GPU, GL could only draw on the CPU: it is not even tried, since the GL driver
    // (Mesa's llvmpipe and LLVM) stays loaded once tried and weighs some 70 MB.
#if defined(__linux__) && !defined(__ANDROID__)
    bool tryGl = named || HasGpuDevice("/dev");
#else
    bool tryGl = true;
#endif
    if (tryGl) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    else SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept whatever it is.
    if (renderer_ && !named && DrawsOnTheCpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        // Else SDL shows the window's surface through that same GL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        why = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
    return true;
}

SDL_Rect SdlWindow::viewport() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    int bezel = static_cast<int>(std::lround(h * kBezel));
    return {bezel + static_cast<int>(shake_.x), bezel + static_cast<int>(shake_.y), std::max(1, w - 2 * bezel),
            std::max(1, h - 2 * bezel)};
}

bool SdlWindow::BeginFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect view = viewport();
    if (!screen_ || screenWidth_ != view.w || screenHeight_ != view.h) {
        if (screen_) SDL_DestroyTexture(screen_);
        screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
        screenWidth_ = view.w;
        screenHeight_ = view.h;
        screenLost_ = true;
        shownWhole_ = false;
    }
    bool kept = !screenLost_;
    screenLost_ = false;
    // Without a target texture the frame is drawn straight into the window, whole each time.
    if (!screen_ || SDL_SetRenderTarget(renderer_, screen_) != 0) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 18, 18, 24, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &view);
        if (screen_) SDL_DestroyTexture(screen_);
        screen_ = nullptr;
        return false;
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    return kept;
}

void SdlWindow::Present(const SDL_Rect* changed) {
    // The window itself first: a software renderer gives its current target's size as output.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect view = viewport();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The window's surface keeps what it showed: copy and send on only the part that changed.
    if (software_ && changed && screen_ && shownWhole_ && !needsPresent_) {
        if (changed->w <= 0 || changed->h <= 0) return;
        SDL_Rect to{view.x + changed->x, view.y + changed->y, changed->w, changed->h};
        SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, screen_, changed, &to);
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, &to, 1);
        return;
    }
    if (screen_) {
        SDL_SetRenderDrawColor(renderer_, 18, 18, 24, 255);
        SDL_RenderClear(renderer_);
        // The phone body: a slightly lighter band around the screen.
        SDL_Rect body{view.x - 6, view.y - 6, view.w + 12, view.h + 12};
        SDL_SetRenderDrawColor(renderer_, 46, 46, 56, 255);
        SDL_RenderFillRect(renderer_, &body);
        SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, screen_, nullptr, &view);
    }
    SDL_RenderPresent(renderer_);
    needsPresent_ = false;
    shownWhole_ = screen_ != nullptr;
}

void SdlWindow::SetTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

Engine::Vector2 SdlWindow::ToViewport(int x, int y) const {
    // Mouse positions are in window points; the renderer may have more pixels (high DPI).
    int ww = 1, wh = 1, ow = 1, oh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect view = viewport();
    float px = static_cast<float>(x) * ow / std::max(1, ww), py = static_cast<float>(y) * oh / std::max(1, wh);
    return {px - view.x, py - view.y};
}

void SdlWindow::SetPaused(bool paused, IShellListener& listener) {
    if (paused == paused_) return;
    paused_ = paused;
    listener.OnPause(paused);
}

void SdlWindow::PumpEvents(IShellListener& listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, listener);
}

void SdlWindow::Handle(const SDL_Event& event, IShellListener& listener) {
    switch (event.type) {
        case SDL_QUIT:
            listener.OnQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true, listener);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false, listener);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimized_ = false;
                    needsPresent_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    needsPresent_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // A new window surface: it shows nothing until a whole present.
                    shownWhole_ = false;
                    SDL_Rect view = viewport();
                    listener.OnResize(view.w, view.h);
                    break;
                }
                case SDL_WINDOWEVENT_CLOSE:
                    listener.OnQuit();
                    break;
                default:
                    break;
            }
            SetPaused(minimized_ || !focused_, listener);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointerDown_ = true;
                listener.OnPointer(PointerPhase::Down, ToViewport(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_) listener.OnPointer(PointerPhase::Move, ToViewport(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                listener.OnPointer(PointerPhase::Up, ToViewport(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_BACKSPACE && textInput_) listener.OnErase();
            else if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !event.key.repeat)
                listener.OnBack();
            break;
        }
        case SDL_TEXTINPUT:
            if (textInput_) listener.OnText(event.text.text);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            screenLost_ = true;
            shownWhole_ = false;
            needsPresent_ = true;
            break;
        default:
            break;
    }
}

}  // namespace Shell
