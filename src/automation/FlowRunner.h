#pragma once
// Runs a parsed flow against the app, one step after the other. Steps that need a target wait
// for it, frame by frame, up to their timeout; each step is printed as it starts; the first
// failure prints what was expected and what was on screen, saves a screenshot and ends the run.

#include <functional>
#include <ostream>
#include <string>

#include "automation/Flow.h"
#include "automation/IFlowApp.h"

namespace Nocturo::Automation {

class FlowRunner {
public:
    FlowRunner(IFlowApp& app, std::ostream& out, std::string screenshotDir);

    // True when every step passed.
    bool Run(const Flow& flow);
    // What went wrong, after Run returned false.
    const std::string& failure() const { return failure_; }
    // Where the failure screenshot went (empty if none could be written).
    const std::string& failureScreenshot() const { return failureScreenshot_; }

private:
    bool RunList(const Flow& flow, int depth);
    bool RunCommand(const Command& command, int depth);
    // Runs frames until done() holds or timeout seconds of app time passed; true if it held.
    bool WaitFor(const std::function<bool()>& done, double timeout);
    // Runs act when the target is visible; otherwise notes why not. act taps or swipes and
    // says why it could not.
    bool Reach(const Selector& target, std::string& why, const std::function<bool()>& act);
    bool Fail(const Command& command, const std::string& expected, const std::string& found);
    std::string ScreenshotPath(const std::string& name) const;

    IFlowApp& app_;
    std::ostream& out_;
    std::string screenshotDir_;
    std::string rootFile_;
    std::string failure_;
    std::string failureScreenshot_;
};

}  // namespace Nocturo::Automation
