#pragma once
// What a shell (the desktop window, or the headless driver) tells the app: the finger, the back
// key, typed text, and the application's life cycle. Positions are screen pixels of the app's
// viewport (origin top-left, y down).

#include <string>

#include "platform/engine/Vector.h"

namespace Shell {

enum class PointerPhase { Down, Move, Up };

class IShellListener {
public:
    virtual ~IShellListener() = default;
    virtual void OnPointer(PointerPhase phase, Engine::Vector2 position) = 0;
    virtual void OnBack() = 0;
    // Text typed while text input is on (UTF-8), and the erase key in that state.
    virtual void OnText(const std::string& text) = 0;
    virtual void OnErase() = 0;
    // Minimised or lost focus (true), restored (false). Sent only on change.
    virtual void OnPause(bool paused) = 0;
    virtual void OnQuit() = 0;
    // The viewport changed size (pixels).
    virtual void OnResize(int width, int height) = 0;
};

}  // namespace Shell
