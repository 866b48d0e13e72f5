// Automation flow files: any text parses to a flow or to one "file:line: what" error, within
// the parser's bounds. The flow sits in a folder of small helper flows, so runFlow steps pull
// real files in: plain ones, one in a subfolder that runs one above it, one that runs itself,
// a chain longer than runFlow may nest, a repeat that multiplies with the fuzzed one around it,
// one that is a folder, and one that is larger than a flow may be.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "automation/FlowParser.h"

namespace {

using Nocturo::Automation::Command;
using Nocturo::Automation::Flow;
using Nocturo::Automation::FlowParser;

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string FlowPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/nocturo-fuzz-flow-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        const std::filesystem::path dir(folder);
        Write(dir / "piece.yaml", "- back\n- tapOn: Play\n");
        std::filesystem::create_directories(dir / "sub");
        Write(dir / "sub" / "child.yaml", "- tapOn: {id: btnCall}\n- runFlow: ../piece.yaml\n");
        Write(dir / "self.yaml", "- back\n- runFlow: self.yaml\n");
        Write(dir / "repeat.yaml", "- repeat: {times: 1000, commands: [back]}\n");
        Write(dir / "alias.yaml", "- repeat: {times: 2, commands: &two [back, back]}\n- runFlow: {commands: *two}\n");
        for (int i = 1; i < 20; ++i)
            Write(dir / ("chain-" + std::to_string(i) + ".yaml"),
                  "- runFlow: chain-" + std::to_string(i + 1) + ".yaml\n");
        Write(dir / "chain-20.yaml", "- back\n");
        std::filesystem::create_directories(dir / "folder.yaml");
        Write(dir / "large.yaml", std::string(FlowParser::kMostFlowBytes, '#') + "\n- back\n");
        return (dir / "flow.yaml").string();
    }();
    return path;
}

// "file:line: what", where the file may be a flow that a runFlow step pulled in.
bool NamesItsPlace(const std::string& error) {
    for (size_t colon = error.find(':'); colon != std::string::npos; colon = error.find(':', colon + 1)) {
        size_t digits = colon + 1;
        while (digits < error.size() && error[digits] >= '0' && error[digits] <= '9') ++digits;
        if (digits > colon + 1 && error.compare(digits, 2, ": ") == 0) return true;
    }
    return false;
}

struct Walk {
    int64_t steps = 0;
    int64_t runSteps = 0;
    int deepest = 0;
};

// Every step of a parsed flow, with the turns of the repeats around it.
void Count(const Flow& flow, int64_t turns, int depth, Walk& walk) {
    walk.deepest = std::max(walk.deepest, depth);
    for (const Command& c : flow.commands) {
        ++walk.steps;
        walk.runSteps += turns * (c.kind == Nocturo::Automation::CommandKind::TapOn ? c.times : 1);
        // Waits end, and a swipe's frames fit in a whole number.
        FUZZ_CHECK(c.seconds >= 0 && c.seconds <= FlowParser::kMostWaitSeconds);
        FUZZ_CHECK(c.delay >= 0 && c.delay <= FlowParser::kMostWaitSeconds);
        if (!c.body) continue;
        int64_t inner = turns;
        if (c.kind == Nocturo::Automation::CommandKind::Repeat)
            inner *= c.whileLimit ? *c.whileLimit : c.condition.empty() ? c.times : 1000;
        Count(*c.body, inner, depth + 1, walk);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = FlowPath();
    const auto result = FlowParser::ParseText(std::string(Fuzz::Text(data, size)), file);
    FUZZ_CHECK(result.ok() == (result.flow != nullptr));
    if (!result.ok()) {
        FUZZ_CHECK(NamesItsPlace(result.error));
        return 0;
    }
    // What was accepted is within the bounds the parser promises.
    Walk walk;
    Count(*result.flow, 1, 0, walk);
    FUZZ_CHECK(walk.steps <= FlowParser::kMostSteps);
    FUZZ_CHECK(walk.runSteps <= FlowParser::kMostRunSteps);
    FUZZ_CHECK(walk.deepest <= FlowParser::kMostDepth);
    return 0;
}
