#pragma once
// Reads flow files written in the YAML style of the common mobile UI-testing tools. An
// optional header document ("appId: ...") may come before a "---" line; the commands are a
// list, each item either a bare command name ("- back") or a one-key map ("- tapOn: Play").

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

    static FlowParseResult ParseFile(const std::string& path);
    // source is the YAML text; file names it in messages and anchors relative runFlow paths.
    static FlowParseResult ParseText(const std::string& source, const std::string& file);
};

}  // namespace Nocturo::Automation
