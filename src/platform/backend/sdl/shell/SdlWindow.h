#pragma once
// The desktop window: portrait, sized to fit the screen at the reference aspect, resizable,
// with a phone-like frame around the app's viewport. It turns SDL events into shell events:
// the mouse (and touch, which SDL reports as the mouse) is the finger; Escape, Backspace and
// the Android back key are the back key; minimising or losing focus pauses, restoring resumes,
// closing quits.

#include <SDL.h>

#include <string>

#include "platform/engine/Vector.h"
#include "platform/shell/ShellEvents.h"

namespace Shell {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False (with why) when there is no display or the window cannot be made.
    bool Open(const std::string& title, std::string& why);

    // Delivers every pending event to the listener.
    void PumpEvents(IShellListener& listener);
    // Points drawing at the window's own copy of the app's screen (viewport-sized), which keeps
    // its pixels from one frame to the next, so a frame may redraw only what changed. False
    // when that copy is new or was lost (first frame, resize, a renderer reset): draw it whole.
    bool BeginFrame();
    // Shows the copy inside the phone frame. With `changed` (pixels of the copy), only that part
    // changed since the last present: a window drawn on the CPU sends only that part on.
    void Present(const SDL_Rect* changed = nullptr);
    // Whether the window must be shown again though the app's screen did not change: it was
    // uncovered, restored, or its frame moved (a shake).
    bool NeedsPresent() const { return needsPresent_; }

    SDL_Renderer* renderer() const { return renderer_; }
    // The app's part of the window, inside the phone frame (pixels).
    SDL_Rect viewport() const;
    int viewportWidth() const { return viewport().w; }
    int viewportHeight() const { return viewport().h; }
    bool minimized() const { return minimized_; }

    // Text input for focused input fields.
    void SetTextInput(bool on);
    // Offsets the phone frame (the desktop's stand-in for vibrating).
    void SetShake(Engine::Vector2 offset) {
        if (offset.x != shake_.x || offset.y != shake_.y) needsPresent_ = true;
        shake_ = offset;
    }

    // The frame around the viewport as a fraction of the window's height.
    static constexpr float kBezel = 0.025f;

    // Whether the device folder (/dev) shows a GPU that GL could draw with.
    static bool HasGpuDevice(const std::string& devices);

    // Translates one event; exposed for tests that feed synthetic events.
    void Handle(const SDL_Event& event, IShellListener& listener);

private:
    void SetPaused(bool paused, IShellListener& listener);
    Engine::Vector2 ToViewport(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;  // the app's screen, drawn into between presents
    int screenWidth_ = 0, screenHeight_ = 0;
    bool screenLost_ = true;
    // The window's surface is drawn by SDL's software renderer, and shows the whole copy.
    bool software_ = false;
    bool shownWhole_ = false;
    bool needsPresent_ = true;
    bool ownsVideo_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool pointerDown_ = false;
    bool textInput_ = false;
    Engine::Vector2 shake_;
};

}  // namespace Shell
