// Automation flow files: any text parses to a flow or to one "file:line: what" error. The flow
// sits in a folder that also holds a small flow, so runFlow steps can pull a real file in.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "automation/FlowParser.h"

namespace {

std::string FlowPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/nocturo-fuzz-flow-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        std::ofstream(std::string(folder) + "/piece.yaml") << "- back\n- tapOn: Play\n";
        return std::string(folder) + "/flow.yaml";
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = FlowPath();
    const auto result = Nocturo::Automation::FlowParser::ParseText(std::string(Fuzz::Text(data, size)), file);
    FUZZ_CHECK(result.ok() == (result.flow != nullptr));
    if (!result.ok()) FUZZ_CHECK(NamesItsPlace(result.error));
    return 0;
}
