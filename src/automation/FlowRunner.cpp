#include "automation/FlowRunner.h"

#include <cstdio>
#include <filesystem>

#include "automation/FlowParser.h"

namespace Nocturo::Automation {

namespace fs = std::filesystem;

FlowRunner::FlowRunner(IFlowApp& app, std::ostream& out, std::string screenshotDir)
    : app_(app), out_(out), screenshotDir_(std::move(screenshotDir)) {
    if (screenshotDir_.empty()) screenshotDir_ = ".";
}

bool FlowRunner::Run(const Flow& flow) {
    rootFile_ = flow.file;
    failure_.clear();
    failureScreenshot_.clear();
    bool ok = RunList(flow, 0);
    out_ << (ok ? "Flow passed: " : "Flow FAILED: ") << flow.file << "\n";
    out_.flush();
    return ok;
}

bool FlowRunner::RunList(const Flow& flow, int depth) {
    for (const auto& command : flow.commands)
        if (!RunCommand(command, depth)) return false;
    return true;
}

std::string FlowRunner::ScreenshotPath(const std::string& name) const {
    fs::path path = fs::path(screenshotDir_) / name;
    if (path.extension() != ".png") path += ".png";
    return path.string();
}

bool FlowRunner::WaitFor(const std::function<bool()>& done, double timeout) {
    double start = app_.Now();
    while (true) {
        if (done()) return true;
        if (app_.HasQuit() || app_.Now() - start >= timeout) return false;
        app_.Frame();
    }
}

bool FlowRunner::Reach(const Selector& target, std::string& why, const std::function<bool()>& act) {
    if (!app_.IsVisible(target)) {
        why = "nothing visible matches " + target.Describe();
        return false;
    }
    return act();
}

bool FlowRunner::Fail(const Command& command, const std::string& expected, const std::string& found) {
    std::string where = fs::path(command.file).filename().string() + ":" + std::to_string(command.line);
    if (command.optional) {
        out_ << "    skipped (optional) at " << where << ": expected " << expected << "\n";
        return true;
    }
    failure_ = where + ": " + command.Describe() + "\n    expected: " + expected + "\n    found:    " + found;
    out_ << "    FAILED at " << failure_ << "\n";
    std::string why;
    std::string path = ScreenshotPath("failure-" + fs::path(rootFile_).stem().string());
    std::error_code ec;
    fs::create_directories(screenshotDir_, ec);
    if (!app_.HasQuit() && app_.SaveScreenshot(path, why)) {
        failureScreenshot_ = path;
        out_ << "    screenshot: " << path << "\n";
    } else {
        out_ << "    no screenshot: " << (why.empty() ? "the app has ended" : why) << "\n";
    }
    return false;
}

bool FlowRunner::RunCommand(const Command& c, int depth) {
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << "- [" << fs::path(c.file).filename().string() << ":"
         << c.line << "] " << c.Describe() << "\n";
    out_.flush();
    if (app_.HasQuit()) return Fail(c, "a running app", "the app has ended");

    switch (c.kind) {
        case CommandKind::LaunchApp: {
            std::string why;
            if (!app_.Launch(c.clearState, why)) return Fail(c, "the app started", why);
            app_.Frame();
            return true;
        }
        case CommandKind::TapOn: {
            if (c.atPoint) {
                out_ << "    reached " << app_.TapPoint(c.from) << "\n";
                app_.Frame();
                return true;
            }
            std::string why;
            bool tapped = WaitFor([&] { return Reach(c.selector, why, [&] { return app_.Tap(c.selector, why); }); }, c.seconds);
            if (tapped) {
                app_.Frame();
                return true;
            }
            return Fail(c, "a visible, tappable " + c.selector.Describe(), why + "; on screen: " + app_.DescribeScreen());
        }
        case CommandKind::AssertVisible:
        case CommandKind::AssertNotVisible:
        case CommandKind::ExtendedWaitUntil: {
            bool wantVisible = c.kind == CommandKind::AssertVisible ||
                               (c.kind == CommandKind::ExtendedWaitUntil && c.expectVisible);
            if (WaitFor([&] { return app_.IsVisible(c.selector) == wantVisible; }, c.seconds)) return true;
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, " within %g s", c.seconds);
            return Fail(c, c.selector.Describe() + (wantVisible ? " visible" : " not visible") + buffer,
                        (wantVisible ? "not visible; on screen: " : "still visible; on screen: ") + app_.DescribeScreen());
        }
        case CommandKind::InputText: {
            std::string why;
            if (!app_.InputText(c.text, why)) return Fail(c, "a focused input field to type into", why);
            app_.Frame();
            return true;
        }
        case CommandKind::Back:
            app_.Back();
            app_.Frame();
            return true;
        case CommandKind::Swipe: {
            if (c.selector.empty()) {
                app_.Swipe(c.from, c.to, c.seconds);
                return true;
            }
            std::string why;
            auto swipe = [&] { return app_.SwipeFrom(c.selector, c.to - c.from, c.seconds, why); };
            if (WaitFor([&] { return Reach(c.selector, why, swipe); }, FlowParser::kDefaultTimeout)) return true;
            return Fail(c, "a visible " + c.selector.Describe() + " to swipe from", why + "; on screen: " + app_.DescribeScreen());
        }
        case CommandKind::WaitForAnimationToEnd:
            if (!WaitFor([&] { return !app_.IsAnimating(); }, c.seconds))
                out_ << "    still animating after " << c.seconds << " s; going on\n";
            return true;
        case CommandKind::TakeScreenshot: {
            std::error_code ec;
            fs::create_directories(screenshotDir_, ec);
            std::string why;
            std::string path = ScreenshotPath(c.text);
            if (!app_.SaveScreenshot(path, why)) return Fail(c, "a screenshot written to " + path, why);
            out_ << "    saved " << path << "\n";
            return true;
        }
        case CommandKind::Repeat:
            for (int i = 0; i < c.times; ++i)
                if (!RunList(*c.body, depth + 1)) return false;
            return true;
        case CommandKind::RunFlow:
            return RunList(*c.body, depth + 1);
        case CommandKind::Wait: {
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
    return Fail(c, "a known command", "an unhandled command");
}

}  // namespace Nocturo::Automation
