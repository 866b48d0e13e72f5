#pragma once
// Runs a parsed flow against the app, one step after the other. Steps that need a target wait
// for it, frame by frame, up to their timeout; each step is printed as it starts; the first
// failure prints what was expected and what was on screen, saves a screenshot and ends the run.
// Texts of steps have their ${NAME} variables filled in as the step starts: from the flow's
// env, the variables given to the run (the command line's -e), runFlow's env and copyTextFrom.

#include <functional>
#include <ostream>
#include <string>

#include "automation/Flow.h"
#include "automation/IFlowApp.h"

namespace Nocturo::Automation {

class FlowRunner {
public:
    // A repeat with while and no times stops with a failure after this many turns.
    static constexpr int kMostWhileTurns = 1000;
    // The platform runFlow's when: {platform: ...} takes: Nocturo is an Android app.
    static constexpr const char* kPlatform = "Android";
    // launchApp waits this long (app time) for the app to reach its first screen.
    static constexpr double kLaunchSeconds = 60;
    // The close button of full-screen ads, and how many ads launchApp closes on the way.
    static constexpr const char* kAdClose = "AdClose";
    static constexpr int kMostStartAds = 3;

    FlowRunner(IFlowApp& app, std::ostream& out, std::string screenshotDir);

    // True when every step passed. given overrides the flow's own env.
    bool Run(const Flow& flow, const Variables& given = {});
    // What went wrong, after Run returned false.
    const std::string& failure() const { return failure_; }
    // Where the failure screenshot went (empty if none could be written).
    const std::string& failureScreenshot() const { return failureScreenshot_; }

private:
    bool RunList(const Flow& flow, int depth);
    bool RunCommand(const Command& command, int depth);
    bool RunTap(const Command& c, const Selector& target);
    bool RunScrollUntilVisible(const Command& c, const Selector& target);
    // Whether the condition holds now; false with why when it cannot be told.
    bool Holds(const Condition& condition, bool& holds, std::string& why);
    // Runs frames until done() holds or timeout seconds of app time passed; true if it held.
    bool WaitForFirstScreen(const Command& c);
    bool WaitFor(const std::function<bool()>& done, double timeout);
    // Runs act when the target is visible; otherwise notes why not. act taps or swipes and
    // says why it could not.
    bool Reach(const Selector& target, std::string& why, const std::function<bool()>& act);
    bool Fill(const std::string& text, std::string& out, std::string& why) const;
    bool Fill(const Selector& selector, Selector& out, std::string& why) const;
    bool Fail(const Command& command, const std::string& expected, const std::string& found);

    std::string ScreenshotPath(const std::string& name) const;

    IFlowApp& app_;
    std::ostream& out_;
    std::string screenshotDir_;
    std::string rootFile_;
    std::string failure_;
    std::string failureScreenshot_;
    Variables vars_;
};

}  // namespace Nocturo::Automation
