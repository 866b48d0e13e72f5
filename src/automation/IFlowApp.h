#pragma once
// The running app as the flow runner sees it: frames to run, a clock to read, and the UI to
// find, tap and type into. The app's main provides the real one over the UI driver; tests of
// the runner provide a scripted one. Selectors reach it with their variables filled in.

#include <string>

#include "automation/Flow.h"

namespace Nocturo::Automation {

class IFlowApp {
public:
    virtual ~IFlowApp() = default;

    // Runs one frame of the app.
    virtual void Frame() = 0;
    // Seconds of app (real, unscaled) time; timeouts are measured on it.
    virtual double Now() const = 0;
    // True once the app has ended (its window was closed): the flow cannot go on.
    virtual bool HasQuit() const = 0;

    // Starts the app anew at its first scene, wiping saved state when asked. consentStored:
    // when no consent choice is kept, start as if the user had accepted on an earlier run.
    // False (with why) when the app could not start.
    virtual bool Launch(bool clearState, bool consentStored, std::string& why) = 0;
    // Ends the app the way the system stops it (its state is saved); Launch starts it again.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
    // Whether the app is still on its way to its first screen (the start scenes run) with
    // nothing on screen that asks the user something (a consent form, a full-screen ad).
    // launchApp waits while this holds, so a flow begins where a person would.
    virtual bool Starting() { return false; }
    // Whether the start scenes still run (also while they ask the user something).
    virtual bool InStartScenes() { return false; }

    virtual bool IsVisible(const Selector& selector) = 0;
    // The share of the target's rectangle that is on the screen and inside its masks (0..1);
    // 0 when nothing matches.
    virtual double VisibleFraction(const Selector& selector) = 0;
    // The text the target shows (its own label, else the first label inside it). False when
    // nothing matches or it shows no text.
    virtual bool TextOf(const Selector& selector, std::string& text) = 0;
    // Taps the target through the event system, once a finger could reach it: interactable,
    // and what the event system's raycast finds at its centre is the target or part of it.
    // Further taps (times > 1) land on the same point, interval seconds apart, as a finger's
    // double or repeated tap would. False (with why, naming what covers it) when it cannot be
    // tapped now; then nothing was sent.
    virtual bool Tap(const Selector& selector, int times, double interval, std::string& why) = 0;
    // Holds a finger on the target for a while, under the same rule as Tap.
    virtual bool LongPress(const Selector& selector, std::string& why) = 0;
    // Taps a point given in fractions of the screen (y down); returns the path of the object
    // the tap reached, or "nothing".
    virtual std::string TapPoint(Engine::Vector2 point) = 0;
    // Types into the focused input field. False (with why) when no field has focus.
    virtual bool InputText(const std::string& text, std::string& why) = 0;
    // Erases characters of the focused field, as the keyboard's delete key would.
    virtual bool EraseText(int count, std::string& why) = 0;
    // The enter key for the focused field.
    virtual bool PressEnter(std::string& why) = 0;
    // Closes the touch keyboard: the focused field loses its focus.
    virtual void HideKeyboard() = 0;
    virtual void Back() = 0;
    // A drag from one point to another, in fractions of the screen (y down), over frames.
    virtual void Swipe(Engine::Vector2 from, Engine::Vector2 to, double seconds) = 0;
    // A drag from the target's centre by delta (fractions of the screen, y down), under the
    // same rule as Tap. False (with why) when a finger could not start it on the target now.
    virtual bool SwipeFrom(const Selector& target, Engine::Vector2 delta, double seconds, std::string& why) = 0;
    // Whether motion that ends is still running (tweens, fades, animator states that do not
    // loop, a list gliding); endless decorative loops do not count.
    virtual bool IsAnimating() = 0;
    // A text that changes whenever what is on screen changes (the visible tree).
    virtual std::string ScreenState() = 0;

    // Writes the current frame as a PNG. False (with why) on failure.
    virtual bool SaveScreenshot(const std::string& path, std::string& why) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void SetNetwork(bool on) = 0;
    virtual void GrantPermission(const std::string& permission) = 0;

    // A short account of what is on screen, printed when a step fails.
    virtual std::string DescribeScreen() = 0;
};

}  // namespace Nocturo::Automation
