/*
 * Walks a flow's list of commands and turns each into calls on the app interface, with nested
 * flows and repeats coming back through the same list walker. A step's return value means "go on",
 * so a false travels up through every enclosing list and ends the run. Waiting is built on one
 * polling loop that runs a frame between attempts, and the attempt itself may be the tap or swipe.
 * The variables are shared by all nesting levels: a nested flow changes them in place and the
 * caller's set is put back afterwards. Failing steps go through one function, which also decides
 * whether an optional step lets the run continue.
 */
#include "automation/FlowRunner.h"

#include <cstdio>
#include <filesystem>

#include "automation/Expression.h"
#include "automation/FlowParser.h"

namespace Nocturo::Automation {

namespace fs = std::filesystem;

namespace {

// Steps that still mean something while the app is stopped.
bool WorksStopped(CommandKind kind) {
    // Repeat and RunFlow are let through because their inner steps come back to RunCommand and are
    // checked there one by one, so a body may itself begin with launchApp. A kind not listed here
    // is refused while the app is stopped.
    switch (kind) {
        case CommandKind::LaunchApp:
        case CommandKind::StopApp:
        case CommandKind::Wait:
        case CommandKind::Repeat:
        case CommandKind::RunFlow:
        case CommandKind::AssertTrue:
            return true;
        default:
            return false;
    }
}

std::string Seconds(double s) {
    char buffer[48];
    // %g drops trailing zeros, so 5.0 prints as "5 s" and 0.5 as "0.5 s".
    std::snprintf(buffer, sizeof buffer, "%g s", s);
    return buffer;
}

}  // namespace

FlowRunner::FlowRunner(IFlowApp& app, std::ostream& out, std::string screenshotDir)
    : app_(app), out_(out), screenshotDir_(std::move(screenshotDir)) {
    // create_directories needs a real path to work on, so an empty directory becomes the current
    // one.
    if (screenshotDir_.empty()) screenshotDir_ = ".";
}

// Clears what an earlier run left, so one runner can run several flows in turn. Variables start
// afresh too: a text copied in one run is not seen by the next.
bool FlowRunner::Run(const Flow& flow, const Variables& given) {
    rootFile_ = flow.file;
    failure_.clear();
    failureScreenshot_.clear();
    vars_ = flow.env;
    // Written after the flow's env so that it wins: with USER=a in the env and USER=b given, steps
    // see b.
    for (const auto& [name, value] : given) vars_[name] = value;
    bool ok = RunList(flow, 0);
    out_ << (ok ? "Flow passed: " : "Flow FAILED: ") << flow.file << "\n";
    out_.flush();
    return ok;
}

// An empty list passes. depth only sets the indentation of the printed steps. A failed optional
// step comes back from RunCommand as true, so the list carries on past it.
bool FlowRunner::RunList(const Flow& flow, int depth) {
    for (const auto& command : flow.commands)
        if (!RunCommand(command, depth)) return false;
    return true;
}

std::string FlowRunner::ScreenshotPath(const std::string& name) const {
    fs::path path = fs::path(screenshotDir_) / name;
    // The extension is appended, not replaced, so a dot in the name survives: "shot" becomes
    // "shot.png" and "v1.2" becomes "v1.2.png".
    if (path.extension() != ".png") path += ".png";
    return path.string();
}

bool FlowRunner::WaitFor(const std::function<bool()>& done, double timeout) {
    double start = app_.Now();
    while (true) {
        // done is tried before the clock is read, so a timeout of 0 still gives one attempt, and
        // the frame that uses up the time is still followed by a last one. done may act on the
        // app, as a tap does; it is called once per frame and never again after it returns true.
        if (done()) return true;
        if (app_.HasQuit() || app_.Now() - start >= timeout) return false;
        app_.Frame();
    }
}

// Makes a single attempt and does not wait; callers put it inside WaitFor to retry it each frame.
// why is overwritten by failed attempts, so after a timeout it tells what stood in the way last.
bool FlowRunner::Reach(const Selector& target, std::string& why, const std::function<bool()>& act) {
    if (!app_.IsVisible(target)) {
        why = "nothing visible matches " + target.Describe();
        return false;
    }
    return act();
}

bool FlowRunner::Fill(const std::string& text, std::string& out, std::string& why) const {
    return Substitute(text, vars_, out, why);
}

bool FlowRunner::Fill(const Selector& selector, Selector& out, std::string& why) const {
    // Copying first keeps the fields that hold no variables. The copy still shares its anchors
    // with the parsed flow, so each is replaced by a newly filled one. Writing through the shared
    // pointer would change the flow itself, and a later turn of a repeat would find the first
    // turn's values in place of the variables. Anchors may have relations of their own, hence the
    // recursion.
    out = selector;
    if (!Fill(selector.text, out.text, why) || !Fill(selector.id, out.id, why)) return false;
    for (auto& r : out.related) {
        auto anchor = std::make_shared<Selector>();
        if (!Fill(*r.anchor, *anchor, why)) return false;
        r.anchor = anchor;
    }
    return true;
}

bool FlowRunner::Holds(const Condition& condition, bool& holds, std::string& why) {
    // The parts present are joined by "and", and an empty condition holds. A part already known to
    // be false does not end the check: later parts still have their variables filled, so a mistake
    // in them is reported and not hidden. The return value tells only whether the condition could
    // be decided; the answer is in holds.
    holds = true;
    Selector target;
    if (condition.visible) {
        if (!Fill(*condition.visible, target, why)) return false;
        holds = holds && app_.IsVisible(target);
    }
    if (condition.notVisible) {
        if (!Fill(*condition.notVisible, target, why)) return false;
        holds = holds && !app_.IsVisible(target);
    }
    if (condition.expression) {
        std::string text;
        if (!Fill(*condition.expression, text, why)) return false;
        ExpressionResult r = EvaluateCondition(text);
        if (!r.error.empty()) {
            why = r.error;
            return false;
        }
        holds = holds && r.value;
    }
    if (condition.platform) holds = holds && *condition.platform == kPlatform;
    return true;
}

// The result is what the step should return: true for an optional step, which leaves failure_
// untouched, false otherwise. Enclosing repeats and nested flows pass that false on without
// calling this again, so failure_ names the innermost step with its own file and line.
bool FlowRunner::Fail(const Command& command, const std::string& expected, const std::string& found) {
    std::string where = fs::path(command.file).filename().string() + ":" + std::to_string(command.line);
    if (command.optional) {
        out_ << "    skipped (optional) at " << where << ": expected " << expected << "\n";
        return true;
    }
    failure_ = where + ": " + command.Describe() + "\n    expected: " + expected + "\n    found:    " + found;
    out_ << "    FAILED at " << failure_ << "\n";
    std::string why;
    // Named after the top flow even when the step is in a nested one: login.yaml gives
    // failure-login.png. Another failure of the same flow uses the same path.
    std::string path = ScreenshotPath("failure-" + fs::path(rootFile_).stem().string());
    // With an error_code a directory that cannot be made does not throw; the outcome then rests on
    // SaveScreenshot.
    std::error_code ec;
    fs::create_directories(screenshotDir_, ec);
    if (!app_.HasQuit() && app_.IsRunning() && app_.SaveScreenshot(path, why)) {
        failureScreenshot_ = path;
        out_ << "    screenshot: " << path << "\n";
    } else {
        // why is still empty when SaveScreenshot was not called, and the reason is then taken from
        // the app's state.
        out_ << "    no screenshot: "
             << (why.empty() ? (app_.HasQuit() ? "the app has ended" : "the app is stopped") : why) << "\n";
    }
    return false;
}

bool FlowRunner::RunTap(const Command& c, const Selector& target) {
    std::string why;
    // The screen's state is read only when a second tap may depend on it, and before the first tap
    // so there is something to compare with.
    std::string before = c.retryTapIfNoChange ? app_.ScreenState() : std::string();
    auto tap = [&] { return app_.Tap(target, c.times, c.delay, why); };
    if (!WaitFor([&] { return Reach(target, why, tap); }, c.seconds))
        return Fail(c, "a visible, tappable " + target.Describe(), why + "; on screen: " + app_.DescribeScreen());
    // A frame runs first so that motion started by the tap can show before IsAnimating is asked. A
    // negative settleSeconds skips the settling, and 0 looks once without running frames. Motion
    // that outlasts it does not fail the step.
    app_.Frame();
    if (c.settleSeconds >= 0) WaitFor([&] { return !app_.IsAnimating(); }, c.settleSeconds);
    if (c.retryTapIfNoChange && app_.ScreenState() == before) {
        out_ << "    nothing changed; tapping again\n";
        // The second tap is a best effort: the first one already reached the target, so the step
        // passes even if the target is gone or cannot be tapped now.
        if (app_.IsVisible(target) && app_.Tap(target, c.times, c.delay, why)) app_.Frame();
    }
    return true;
}

bool FlowRunner::RunScrollUntilVisible(const Command& c, const Selector& target) {
    double wanted = c.visibilityPercentage / 100.0;
    double start = app_.Now();
    double seen = 0;
    while (true) {
        // Looking comes before swiping, so a target already shown far enough needs no swipe, and
        // the last swipe is judged before time is called. The small tolerance keeps rounding from
        // failing a share that is just reached: 100 percent asks for 0.999999.
        seen = app_.IsVisible(target) ? app_.VisibleFraction(target) : 0;
        if (seen >= wanted - 1e-6) return true;
        if (app_.HasQuit() || app_.Now() - start >= c.seconds) break;
        app_.Swipe(c.from, c.to, 0.4);
        // Let the list glide to a stop before looking again.
        WaitFor([&] { return !app_.IsAnimating(); }, 3);
    }
    char shown[64];
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.456 gives 46.1, shown as
    // 46%.
    std::snprintf(shown, sizeof shown, "%d%% of it shown at most", static_cast<int>(seen * 100 + 0.5));
    return Fail(
        c, target.Describe() + " " + std::to_string(c.visibilityPercentage) + "% visible within " + Seconds(c.seconds),
        (seen > 0 ? std::string(shown) : std::string("not visible")) + "; on screen: " + app_.DescribeScreen());
}

// Through the start scenes to the first screen, as a person gets there: an ad shown on the way
// is closed with its own button (a tap that must reach it); a question of the system (the
// consent form) ends the wait, for the flow to answer.
bool FlowRunner::WaitForFirstScreen(const Command& c) {
    Selector close;
    close.id = kAdClose;
    // ads counts the ads closed so far. Each wait below has the full kLaunchSeconds to itself, so
    // the whole launch may take longer than that.
    for (int ads = 0;; ++ads) {
        if (!WaitFor([&] { return !app_.Starting(); }, kLaunchSeconds))
            return Fail(c, "the app's first screen within " + Seconds(kLaunchSeconds),
                        "still starting; on screen: " + app_.DescribeScreen());
        // Passes when the start scenes are over, or when what stopped them is not an ad with a
        // close button. With a limit of 3, ads are closed at counts 0, 1 and 2; a fourth is left
        // on screen for the flow.
        if (!app_.InStartScenes() || !app_.IsVisible(close) || ads >= kMostStartAds) return true;
        std::string why;
        if (!WaitFor([&] { return app_.Tap(close, 1, 0, why); }, kLaunchSeconds))
            return Fail(c, "the ad on the way to the first screen closed", why);
        out_ << "    closed the ad shown on the way to the first screen\n";
        // Lets the app act on the tap before the loop asks again whether it is still starting.
        app_.Frame();
    }
}

bool FlowRunner::RunCommand(const Command& c, int depth) {
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << "- [" << fs::path(c.file).filename().string() << ":"
         << c.line << "] " << c.Describe() << "\n";
    // Flushed before the step acts, so the output names the step even if the process dies in it.
    out_.flush();
    if (app_.HasQuit()) return Fail(c, "a running app", "the app has ended");
    if (!app_.IsRunning() && !WorksStopped(c.kind))
        return Fail(c, "a running app", "the app is stopped; launchApp starts it");

    std::string why;
    Selector target;
    // Filled once as the step starts, so all attempts of a wait look for the same target. Commands
    // without a selector leave target empty.
    if (!c.selector.empty() && !Fill(c.selector, target, why)) return Fail(c, "the step's variables", why);

    switch (c.kind) {
        case CommandKind::LaunchApp: {
            // With stopApp off, a running app is only brought back from pause; clearState and
            // consentStored then have no effect. A stopped app is launched either way.
            if (!c.stopApp && app_.IsRunning()) {
                app_.SetPaused(false);
                app_.Frame();
                return true;
            }
            if (!app_.Launch(c.clearState, c.consentStored, why)) return Fail(c, "the app started", why);
            app_.Frame();
            return c.waitForHub ? WaitForFirstScreen(c) : true;
        }
        case CommandKind::StopApp:
            app_.Stop();
            return true;
        case CommandKind::TapOn:
            // A tap at a point neither waits nor fails; the output tells what it reached, which
            // may be "nothing".
            if (c.atPoint) {
                out_ << "    reached " << app_.TapPoint(c.from) << "\n";
                app_.Frame();
                return true;
            }
            return RunTap(c, target);
        case CommandKind::DoubleTapOn:
            return RunTap(c, target);
        case CommandKind::LongPressOn:
            if (WaitFor([&] { return Reach(target, why, [&] { return app_.LongPress(target, why); }); }, c.seconds)) {
                app_.Frame();
                return true;
            }
            return Fail(c, "a visible, tappable " + target.Describe(), why + "; on screen: " + app_.DescribeScreen());
        case CommandKind::AssertVisible:
        case CommandKind::AssertNotVisible:
        case CommandKind::ExtendedWaitUntil: {
            bool wantVisible =
                c.kind == CommandKind::AssertVisible || (c.kind == CommandKind::ExtendedWaitUntil && c.expectVisible);
            // Waits for the wanted state, whichever it is: a "not visible" step passes at once if
            // the target is absent and otherwise gives it time to go.
            if (WaitFor([&] { return app_.IsVisible(target) == wantVisible; }, c.seconds)) return true;
            return Fail(
                c, target.Describe() + (wantVisible ? " visible" : " not visible") + " within " + Seconds(c.seconds),
                (wantVisible ? "not visible; on screen: " : "still visible; on screen: ") + app_.DescribeScreen());
        }
        case CommandKind::AssertTrue: {
            std::string text;
            if (!Fill(c.text, text, why)) return Fail(c, "the condition's variables", why);
            // Evaluated once, without waiting. A condition that cannot be read and one that is
            // false fail with different messages.
            ExpressionResult r = EvaluateCondition(text);
            if (!r.error.empty()) return Fail(c, "a condition it can read", r.error);
            if (!r.value) return Fail(c, "'" + text + "' to hold", "it does not");
            return true;
        }
        case CommandKind::CopyTextFrom: {
            std::string text;
            if (!WaitFor([&] { return app_.IsVisible(target) && app_.TextOf(target, text); }, c.seconds))
                return Fail(c, "a visible " + target.Describe() + " showing a text",
                            "none; on screen: " + app_.DescribeScreen());
            // Kept as a variable so later steps can use the text; RunFlow below carries it out of
            // a nested flow.
            vars_["maestro.copiedText"] = text;
            out_ << "    copied '" << text << "'\n";
            return true;
        }
        case CommandKind::InputText: {
            std::string text;
            if (!Fill(c.text, text, why)) return Fail(c, "the text's variables", why);
            if (!app_.InputText(text, why)) return Fail(c, "a focused input field to type into", why);
            app_.Frame();
            return true;
        }
        case CommandKind::EraseText:
            if (!app_.EraseText(c.times, why)) return Fail(c, "a focused input field to erase from", why);
            app_.Frame();
            return true;
        case CommandKind::PressKey:
            // back and home cannot fail here. The other keys need a focused field: enter is sent
            // as such, and what remains erases one character.
            if (c.text == "back") {
                app_.Back();
            } else if (c.text == "home") {
                app_.SetPaused(true);
            } else if (c.text == "enter" ? !app_.PressEnter(why) : !app_.EraseText(1, why)) {
                return Fail(c, "a focused input field for the key", why);
            }
            app_.Frame();
            return true;
        case CommandKind::HideKeyboard:
            app_.HideKeyboard();
            app_.Frame();
            return true;
        case CommandKind::Back:
            app_.Back();
            app_.Frame();
            return true;
        case CommandKind::Swipe: {
            if (c.selector.empty()) {
                app_.Swipe(c.from, c.to, c.seconds);
                return true;
            }
            // The two points serve only as a distance here: from (0.5, 0.5) to (0.5, 0.2) drags by
            // (0, -0.3), upwards, starting at the target's centre. c.seconds is the length of the
            // drag, so the wait for the target uses the default timeout instead.
            auto swipe = [&] { return app_.SwipeFrom(target, c.to - c.from, c.seconds, why); };
            if (WaitFor([&] { return Reach(target, why, swipe); }, FlowParser::kDefaultTimeout)) return true;
            return Fail(c, "a visible " + target.Describe() + " to swipe from",
                        why + "; on screen: " + app_.DescribeScreen());
        }
        case CommandKind::Scroll:
            app_.Swipe(c.from, c.to, c.seconds);
            return true;
        case CommandKind::ScrollUntilVisible:
            return RunScrollUntilVisible(c, target);
        case CommandKind::WaitForAnimationToEnd:
            // Running out of time is only noted, and the step still passes.
            if (!WaitFor([&] { return !app_.IsAnimating(); }, c.seconds))
                out_ << "    still animating after " << c.seconds << " s; going on\n";
            return true;
        case CommandKind::TakeScreenshot: {
            std::error_code ec;
            fs::create_directories(screenshotDir_, ec);
            std::string name;
            if (!Fill(c.text, name, why)) return Fail(c, "the name's variables", why);
            std::string path = ScreenshotPath(name);
            if (!app_.SaveScreenshot(path, why)) return Fail(c, "a screenshot written to " + path, why);
            out_ << "    saved " << path << "\n";
            return true;
        }
        case CommandKind::Repeat: {
            if (c.condition.empty()) {
                for (int i = 0; i < c.times; ++i)
                    if (!RunList(*c.body, depth + 1)) return false;
                return true;
            }
            for (int turns = 0;; ++turns) {
                bool holds = false;
                if (!Holds(c.condition, holds, why)) return Fail(c, "a while condition it can tell", why);
                // The condition is read before each turn, so the body may run zero times. With a
                // limit of 3 the turns 0, 1 and 2 run, and the step then passes even if the
                // condition still holds. Without a limit, reaching kMostWhileTurns is a failure,
                // but only if the condition still holds at that point.
                if (!holds || (c.whileLimit && turns >= *c.whileLimit)) return true;
                if (!c.whileLimit && turns >= kMostWhileTurns)
                    return Fail(c, "the while condition to end within " + std::to_string(kMostWhileTurns) + " turns",
                                "it still holds; give times: to bound it");
                if (!RunList(*c.body, depth + 1)) return false;
            }
        }
        case CommandKind::RunFlow: {
            // The env is set first, so that the condition may read it too.
            Variables outer = vars_;
            for (const auto& [name, value] : c.env) {
                std::string filled;
                // Values are filled from the variables as they stand, so an entry can use the
                // caller's variables and entries set before it.
                if (!Fill(value, filled, why)) return Fail(c, "the env's variables", why);
                vars_[name] = filled;
            }
            // The nested file's own env only supplies defaults: a name set by this step or already
            // known to the caller keeps that value. With USER=x in the file and USER=y outside,
            // the body sees y.
            for (const auto& [name, value] : c.body->env)
                if (!c.env.count(name) && !outer.count(name)) vars_[name] = value;
            bool holds = true;
            bool told = c.condition.empty() || Holds(c.condition, holds, why);
            if (!told || !holds) {
                // Restored before either way out, so a skipped flow leaves none of its env behind.
                vars_ = outer;
                if (!told) return Fail(c, "a when condition it can tell", why);
                out_ << std::string(static_cast<size_t>(depth) * 2, ' ')
                     << "    skipped: the condition does not hold\n";
                return true;
            }
            bool ok = RunList(*c.body, depth + 1);
            // What the nested flow copied stays; its env does not.
            std::string copied = vars_.count("maestro.copiedText") ? vars_["maestro.copiedText"] : std::string();
            vars_ = outer;
            if (!copied.empty()) vars_["maestro.copiedText"] = copied;
            return ok;
        }
        case CommandKind::Wait: {
            // If the app ends during the wait, the step still passes and the next one reports it.
            double start = app_.Now();
            while (app_.Now() - start < c.seconds && !app_.HasQuit()) app_.Frame();
            return true;
        }
        case CommandKind::Background:
            app_.SetPaused(true);
            app_.Frame();
            return true;
        case CommandKind::Foreground:
            app_.SetPaused(false);
            app_.Frame();
            return true;
        case CommandKind::SetNetwork:
            app_.SetNetwork(c.on);
            app_.Frame();
            return true;
        case CommandKind::GrantPermission:
            app_.GrantPermission(c.text);
            app_.Frame();
            return true;
    }
    // Each case above returns, so this is reached only by a kind without a case. The switch has no
    // default, which lets a compiler warn when a new kind is not handled.
    return Fail(c, "a known command", "an unhandled command");
}

}  // namespace Nocturo::Automation
