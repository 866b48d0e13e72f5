#pragma once
// Reads flow files written in the YAML style of the common mobile UI-testing tools. An
// optional header document ("appId: ...") may come before a "---" line; the commands are a
// list, each item either a bare command name ("- back") or a one-key map ("- tapOn: Play").

#include <cstddef>
#include <cstdint>
#include <string>

#include "automation/Flow.h"

namespace Nocturo::Automation {

struct FlowParseResult {
    std::shared_ptr<Flow> flow;
    std::string error;  // "file:line: what is wrong"; empty on success
    bool ok() const { return error.empty(); }
};

class FlowParser {
public:
    // Timeout of commands that wait for their target, unless the step gives its own.
    static constexpr double kDefaultTimeout = 5.0;

    // Bounds on what a flow may ask for; a flow beyond one is refused with the file, line and
    // bound, before anything runs. Waits, timeouts and delays, in seconds:
    static constexpr double kMostWaitSeconds = 3600;
    static constexpr double kMostSwipeSeconds = 60;
    // The size of each flow file, and of the whole flow with its runFlow files and with every
    // YAML alias written out in full.
    static constexpr size_t kMostFlowBytes = 1 << 20;
    static constexpr uint64_t kMostExpandedBytes = 2 << 20;
    // Files pulled in by runFlow inside runFlow, the top file counted; repeat and runFlow
    // bodies, and the relations of a target (below: {below: ...}), inside each other.
    static constexpr int kMostNestedFlows = 16;
    static constexpr int kMostDepth = 32;
    // Steps written in all files; turns of repeats inside repeats multiplied; steps run with
    // every repeat multiplied out.
    static constexpr int64_t kMostSteps = 10000;
    static constexpr int64_t kMostRepeatTurns = 100000;
    static constexpr int64_t kMostRunSteps = 1000000;

    static FlowParseResult ParseFile(const std::string& path);
    // source is the YAML text; file names it in messages and anchors relative runFlow paths.
    static FlowParseResult ParseText(const std::string& source, const std::string& file);
};

}  // namespace Nocturo::Automation
