#pragma once
// Where the app keeps its data and finds its content, from the command line or the defaults:
// data in the XDG data home + "/nocturo", content in the build's content folder next to the
// executable's build tree, screenshots in "./screenshots".

#include <string>

#include "app/CommandLine.h"

namespace Nocturo::App {

struct AppPaths {
    std::string dataDir;
    std::string contentDir;
    std::string contentUrl;
    std::string screenshotDir;
    // The demo scene's video, made by the build beside the executable.
    std::string demoClip;

    static AppPaths Resolve(const AppOptions& options, const std::string& executablePath);
};

// The run's log in the data folder.
inline constexpr const char* kLogFileName = "nocturo.log";

// Removes what the app stored in its data folder, but only in a folder the app made itself
// (it leaves a marker there), so a mistyped --data-dir never wipes someone's files. The log
// stays: it is the record of the run that is clearing the state.
bool ClearDataDir(const std::string& dataDir, std::string& why);
// Whether the folder carries the marker of a data folder the app made.
bool IsOwnDataDir(const std::string& dataDir);
// Creates the data folder (with the marker) when it is missing.
bool EnsureDataDir(const std::string& dataDir, std::string& why);

}  // namespace Nocturo::App
