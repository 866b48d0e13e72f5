#pragma once
// A parsed automation flow: the list of steps of a YAML flow file, each with the line it was
// written on. Nested flows (runFlow) are parsed with their parent, so a broken file anywhere
// is reported before the first step runs.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector.h"

namespace Nocturo::Automation {

// Variables of a run: NAME -> value, for ${NAME} in texts.
using Variables = std::map<std::string, std::string>;

// How a step names its target: by shown text, or by object name or path (the "id"). Both
// match when they equal the whole text, or when they are a regular expression that matches
// the whole of it ("Video.*" matches "Video Call"). Texts may hold ${NAME} variables, filled
// in when the step runs. The other fields narrow the matches down.
struct Selector {
    enum class Relation { Below, Above, LeftOf, RightOf, ContainsChild, ChildOf };
    struct Related {
        Relation relation;
        std::shared_ptr<Selector> anchor;
    };

    std::string text;
    std::string id;
    int index = -1;  // the n-th match (from 0) in hierarchy order, or nearest first with a relation
    std::optional<bool> enabled, selected, checked, focused;
    std::vector<Related> related;

    bool empty() const { return text.empty() && id.empty() && related.empty(); }
    std::string Describe() const;
};

const char* RelationName(Selector::Relation relation);

// When a runFlow runs, and while a repeat goes on: every part that is given must hold.
struct Condition {
    std::optional<Selector> visible;
    std::optional<Selector> notVisible;
    std::optional<std::string> expression;  // "true:" (see Expression.h)
    std::optional<std::string> platform;

    bool empty() const { return !visible && !notVisible && !expression && !platform; }
    std::string Describe() const;
};

enum class CommandKind {
    LaunchApp,
    StopApp,
    TapOn,
    DoubleTapOn,
    LongPressOn,
    AssertVisible,
    AssertNotVisible,
    AssertTrue,
    InputText,
    EraseText,
    PressKey,
    HideKeyboard,
    CopyTextFrom,
    Back,
    Swipe,
    Scroll,
    ScrollUntilVisible,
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
    std::string label;          // printed instead of the description when given
    Selector selector;          // the target of taps, asserts, waits, scrolls, copies
    bool expectVisible = true;  // extendedWaitUntil: visible or notVisible
    bool clearState = false;    // launchApp
    bool stopApp = true;        // launchApp: start afresh (false: bring the running app back)
    bool consentStored = true;  // launchApp: start past the consent form (false: as a first install)
    // launchApp: wait until the app shows its first screen, closing an ad shown on the way
    // (false: hand over after the first frame, for flows that meet the start themselves)
    bool waitForHub = true;
    bool optional = false;  // a failure is reported and the flow goes on
    // inputText, assertTrue's condition, takeScreenshot name, grantPermission, runFlow path,
    // pressKey's key
    std::string text;
    double seconds = 0;             // wait, timeouts (seconds of app time)
    bool on = true;                 // setNetwork
    int times = 1;                  // repeat, taps of one tapOn, characters of eraseText
    std::optional<int> whileLimit;  // repeat with while: the times given, if any
    double delay = 0;               // seconds between repeated taps
    bool retryTapIfNoChange = false;
    double settleSeconds = -1;       // tapOn: wait after the tap for motion to end (-1: do not)
    int visibilityPercentage = 100;  // scrollUntilVisible
    // swipe: start and end as fractions of the screen (0..1, y down), duration in seconds.
    // A swipe from a target (selector set) moves by to - from from the target's centre.
    // scrollUntilVisible: the swipe that scrolls one step.
    Engine::Vector2 from, to;
    std::string direction;       // swipe, scrollUntilVisible: UP, DOWN, LEFT or RIGHT
    bool atPoint = false;        // tapOn: at `from` instead of on a target
    Condition condition;         // runFlow: when; repeat: while
    Variables env;               // runFlow: variables for the nested flow
    std::shared_ptr<Flow> body;  // repeat, runFlow

    std::string Describe() const;
};

struct Flow {
    std::string file;
    std::string appId;
    Variables env;  // the header's env: defaults that -e NAME=VALUE overrides
    std::vector<Command> commands;
};

}  // namespace Nocturo::Automation
