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
    // Shows the frame drawn since the last call.
    void Present();

    SDL_Renderer* renderer() const { return renderer_; }
    // The app's part of the window, inside the phone frame (pixels).
    SDL_Rect viewport() const;
    int viewportWidth() const { return viewport().w; }
    int viewportHeight() const { return viewport().h; }
    // Clears the whole window to the frame colour and points drawing at the viewport.
    void BeginDraw();
    bool minimized() const { return minimized_; }

    // Text input for focused input fields.
    void SetTextInput(bool on);
    // Offsets the phone frame (the desktop's stand-in for vibrating).
    void SetShake(Engine::Vector2 offset) { shake_ = offset; }

    // The frame around the viewport as a fraction of the window's height.
    static constexpr float kBezel = 0.025f;

    // Translates one event; exposed for tests that feed synthetic events.
    void Handle(const SDL_Event& event, IShellListener& listener);

private:
    void SetPaused(bool paused, IShellListener& listener);
    Engine::Vector2 ToViewport(int x, int y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool pointerDown_ = false;
    bool textInput_ = false;
    Engine::Vector2 shake_;
};

}  // namespace Shell
