#pragma once
// The input of the UI, fed by whoever owns the real devices (the desktop shell, the headless
// runner, the UI driver) and drained once a frame by the event system in the input phase.
// Positions are screen pixels (top-left origin, y down) or canvas units; both forms exist.
//
// Also answers the per-frame polling questions app code asks (was the back key pressed this
// frame, is the finger down, where is it).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace UI {

enum class Key { Back, Backspace, Return, Escape };

struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, Text };
    Type type = Type::PointerDown;
    int pointerId = 0;
    Engine::Vector2 position;  // screen pixels
    Key key = Key::Back;
    std::string text;
};

class InputQueue {
public:
    // Pointer input; pointerId -1 is the mouse, 0.. are touches.
    static void PointerDown(Engine::Vector2 screen, int pointerId = 0);
    static void PointerMove(Engine::Vector2 screen, int pointerId = 0);
    static void PointerUp(Engine::Vector2 screen, int pointerId = 0);
    static void PointerDownCanvas(Engine::Vector2 canvas, int pointerId = 0);
    static void PointerMoveCanvas(Engine::Vector2 canvas, int pointerId = 0);
    static void PointerUpCanvas(Engine::Vector2 canvas, int pointerId = 0);
    // The back key (Android back, Escape on the desktop).
    static void Back();
    // An editing or system key. Backspace edits a focused input field and is the back key
    // otherwise; Return ends the edit of a single-line field.
    static void KeyDown(Key key);
    // Typed text (UTF-8) for the focused input field.
    static void TextInput(std::string text);

    static size_t Pending();
    // Takes every queued event (the event system does this once a frame).
    static std::vector<InputEvent> Drain();
    static void Clear();
};

// Polled state, valid for the current frame.
class Input {
public:
    static bool backPressed();                       // the back key went down this frame
    static bool GetMouseButtonDown(int button = 0);  // the primary pointer went down this frame
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Engine::Vector2 mousePosition();  // screen pixels, last known
    static int touchCount();
    // Text typed this frame.
    static const std::string& inputString();

    // Handlers that may take the back key before the app sees it (a system surface shown over
    // the app); the one added last is asked first, and a handler that returns true takes it:
    // backPressed() then stays false for the frame. Removing id 0 does nothing.
    static uint64_t AddBackHandler(std::function<bool()> handler);
    static void RemoveBackHandler(uint64_t id);
    // Asks the handlers; true when one took the key.
    static bool OfferBack();

    // Used by the event system while it drains the queue.
    static void BeginFrame();
    static void Record(const InputEvent& e);
};

}  // namespace UI
