#pragma once
// A parsed automation flow: the list of steps of a YAML flow file, each with the line it was
// written on. Nested flows (runFlow) are parsed with their parent, so a broken file anywhere
// is reported before the first step runs.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"

namespace Nocturo::Automation {

// How a step names its target: by visible text, or by object name or path (the "id").
struct Selector {
    std::string text;
    std::string id;
    bool empty() const { return text.empty() && id.empty(); }
    std::string Describe() const;
};

enum class CommandKind {
    LaunchApp,
    TapOn,
    AssertVisible,
    AssertNotVisible,
    InputText,
    Back,
    Swipe,
    WaitForAnimationToEnd,
    ExtendedWaitUntil,
    TakeScreenshot,
    Repeat,
    RunFlow,
    Wait,
    Background,
    Foreground,
    SetNetwork,
    GrantPermission,
};

const char* CommandName(CommandKind kind);

struct Flow;

struct Command {
    CommandKind kind{};
    int line = 0;  // 1-based line in file
    std::string file;
    Selector selector;       // tapOn, assert*, extendedWaitUntil
    bool expectVisible = true;  // extendedWaitUntil: visible or notVisible
    bool clearState = false;    // launchApp
    bool optional = false;      // a failure is reported and the flow goes on
    std::string text;           // inputText, takeScreenshot name, grantPermission, runFlow path
    double seconds = 0;         // wait, timeouts (seconds of app time)
    bool on = true;             // setNetwork
    int times = 1;              // repeat
    // swipe: start and end as fractions of the screen (0..1, y down), duration in seconds.
    // A swipe from a target (selector set) moves by to - from from the target's centre.
    Engine::Vector2 from, to;
    std::string direction;      // swipe: UP, DOWN, LEFT or RIGHT when given so
    bool atPoint = false;       // tapOn: at `from` instead of on a target
    std::shared_ptr<Flow> body;  // repeat, runFlow

    std::string Describe() const;
};

struct Flow {
    std::string file;
    std::string appId;
    std::vector<Command> commands;
};

}  // namespace Nocturo::Automation
