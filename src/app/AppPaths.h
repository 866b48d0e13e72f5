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

// Removes what the app stored in its data folder, but only in a folder the app made itself
// (it leaves a marker there), so a mistyped --data-dir never wipes someone's files.
bool ClearDataDir(const std::string& dataDir, std::string& why);
// Creates the data folder (with the marker) when it is missing.
bool EnsureDataDir(const std::string& dataDir, std::string& why);

}  // namespace Nocturo::App
