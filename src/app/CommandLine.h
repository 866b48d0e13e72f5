#pragma once
// The flags of the nocturo executable and their parser. Parsing never exits or prints: it
// returns the options or the reason they were refused, and main decides what to do.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/LocalDateTime.h"

namespace Nocturo::App {

struct AppOptions {
    bool headless = false;
    std::string flowFile;
    std::map<std::string, std::string> flowEnv;  // -e NAME=VALUE: ${NAME} in the flow
    bool fastForward = false;
    // Seconds of frame time a headless frame moves the clock (no flag: benchmarks that run
    // the app at a phone's 30 frames a second set it).
    double frameStep = 1.0 / 60.0;
    std::optional<uint32_t> seed;
    std::string dataDir;
    std::string contentDir;
    std::string contentUrl;
    std::string screenshotDir;
    std::string scene;  // the scene to start in; empty: the first of the build list
    bool dumpTree = false;
    bool fakeCamera = false;
    std::vector<std::string> grants;  // permissions granted up front ("camera")
    std::optional<bool> network;      // unset: the machine's real state (headless: reachable)
    bool adsDebug = false;            // start no ad SDK; every ad request completes at once
    bool inConsentRegion = true;      // --consent-region: whether the consent form may be required
    // The local date and time the run starts at ("YYYY-MM-DD HH:MM"); unset: the machine's.
    std::optional<Engine::System::LocalDateTime> clock;
    bool help = false;
};

struct CommandLineResult {
    AppOptions options;
    std::string error;  // empty when the command line was accepted
    bool ok() const { return error.empty(); }
};

// Accepts "--flag value" and "--flag=value". args excludes the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// A local date and time written "YYYY-MM-DD HH:MM" (as --clock takes it), or none when the
// text is not exactly that or names no such moment.
std::optional<Engine::System::LocalDateTime> ParseClock(std::string_view text);

// The text printed by --help.
std::string UsageText();

// The exit code for a refused command line.
inline constexpr int kUsageExitCode = 2;

}  // namespace Nocturo::App
