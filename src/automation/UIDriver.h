#pragma once
// Drives the UI the way a finger and the system keys would, for tests and automation flows.
// It finds objects by path, by name or by the text they show, tells whether they are visible
// and interactable, and taps, long-presses, drags, swipes, types and presses back by queueing
// real input and running frames: every event reaches the app through the event system and
// its raycasts, never by calling a handler directly. It also dumps the visible tree as JSON.
//
// Positions are canvas units (1080 x 1920, origin bottom-left, y up). Each action runs the
// frames it needs through the stepper it was given, so the app sees input exactly as it would
// from a device.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector.h"

namespace UI {
class InputField;
}

namespace Nocturo::Automation {

class UIDriver {
public:
    // Advances the app's clock by the given seconds and runs one frame.
    using FrameStepper = std::function<void(double seconds)>;

    explicit UIDriver(FrameStepper step, double frameSeconds = 1.0 / 60.0);
    // A stepper for the manual clock: advance it, then tick the runtime.
    static FrameStepper ManualStepper(Engine::ManualClock& clock, Engine::Runtime& runtime);

    // --- Finding. Each returns null when nothing matches; where several objects match, a
    // visible one wins over a hidden one, and among visible ones the topmost (drawn last).

    // A path of object names joined by '/': from a scene root ("HUD/Home/btnVideoCall"),
    // or, when no root starts it, the end of any object's path.
    Engine::GameObject* FindByPath(std::string_view path) const;
    Engine::GameObject* FindByName(std::string_view name) const;
    // The visible label (Text) whose shown text, rich-text tags stripped and white space
    // collapsed, equals text.
    Engine::GameObject* FindByText(std::string_view text) const;
    // Path if the query holds a '/', else a name, else a visible text.
    Engine::GameObject* Find(std::string_view query) const;
    // Every live object of the loaded scene and of the surviving one, in hierarchy order.
    std::vector<Engine::GameObject*> Objects() const;
    // The visible object drawn last among them, or null when none is visible.
    Engine::GameObject* Topmost(const std::vector<Engine::GameObject*>& objects) const;
    // What the object's own label shows (rich-text tags stripped, white space collapsed), or
    // nothing when it has no enabled label.
    std::optional<std::string> ShownText(const Engine::GameObject* go) const;

    // --- State.

    // Active in the hierarchy, under an enabled canvas, effective alpha above zero and on
    // the screen (not wholly clipped by a mask either).
    bool IsVisible(const Engine::GameObject* go) const;
    // Canvas-group alpha times the object's own graphic alpha (1 without a graphic).
    float EffectiveAlpha(const Engine::GameObject* go) const;
    // Visible, takes pointer input (every canvas group above allows interaction and blocks
    // raycasts) and has a control that is interactable, or a pointer handler of its own.
    bool IsInteractable(const Engine::GameObject* go) const;
    // The part of the object's rectangle on the screen and inside its masks (canvas units).
    // Empty (width and height 0 at the origin) when none of it is.
    Engine::Rect VisibleRect(const Engine::GameObject* go) const;
    // The object's rectangle in canvas units (its world bounds), wherever it is.
    Engine::Rect Bounds(const Engine::GameObject* go) const;
    // The topmost raycast target at a canvas point, or null.
    Engine::GameObject* HitAt(Engine::Vector2 canvasPoint) const;
    // Whether a finger could tap the object now: as Tap checks it, without tapping. The
    // reason of a refusal is in lastError().
    bool CanTap(const Engine::GameObject* go);
    // Whether something on screen is on its way to an end: a tween or fade that ends, an
    // animator state that does not loop, a list gliding after a fling. Endless decorative
    // loops do not count.
    bool IsAnimating() const;

    // --- Actions. Those on an object return false (and send nothing) when a finger could not
    // reach it: inactive, faded out by its canvas groups, off the screen, no event system to
    // take the input, covered at its centre by something else that takes raycasts (another
    // screen, an ad, a dialog: "btnCall is covered by SdkOverlay/BottomAd"), or when what the
    // finger would press there takes no such input or is not interactable. The hit test is the
    // event system's own raycast, so what the driver checks is what the press will reach. An
    // object with a transparent graphic that catches raycasts can be tapped although it is not
    // visible. The reason of the last refusal is in lastError().

    bool Tap(const Engine::GameObject* go);
    void TapAt(Engine::Vector2 canvasPoint);
    bool LongPress(const Engine::GameObject* go, double seconds = 1.0);
    // Presses the object's centre, moves by canvasDelta over the given time, releases.
    bool Drag(const Engine::GameObject* go, Engine::Vector2 canvasDelta, double seconds = 0.5);
    void Swipe(Engine::Vector2 fromCanvas, Engine::Vector2 toCanvas, double seconds = 0.3);
    // Types into the focused input field; false (nothing typed) when no field has focus.
    bool TypeText(const std::string& utf8);
    // The keyboard's delete key, count times, and its enter key, for the focused field;
    // false (nothing sent) when no field has focus.
    bool EraseText(int count);
    bool PressEnter();
    // Closes the touch keyboard: the focused field, if any, loses its focus.
    void HideKeyboard();
    void PressBack();
    // Runs frames for the given time (at least one frame).
    void Wait(double seconds);

    const std::string& lastError() const { return lastError_; }

    // The visible tree as JSON: an array of root canvases in draw order, each node
    // {"name", "path", "rect": {"x", "y", "width", "height"}, "alpha", "text", "interactable",
    // "children"}. Rectangles are world bounds in canvas units; "text" is on labels (input
    // fields show theirs through their label) and "interactable" on controls and objects with
    // pointer handlers. A node is listed when it is visible or something below it is.
    std::string DumpTree() const;

private:
    enum class Gesture { Press, Drag };
    // Whether the gesture started at the object's centre would reach it; point is that centre.
    bool CanReach(const Engine::GameObject* go, Engine::Vector2& point, Gesture gesture);
    UI::InputField* FocusedField();
    void StepFrames(int count);
    int FramesFor(double seconds) const;

    FrameStepper step_;
    double frameSeconds_;
    std::string lastError_;
    // The object CanReach found would take the press.
    const Engine::GameObject* expectedPress_ = nullptr;
};

}  // namespace Nocturo::Automation
