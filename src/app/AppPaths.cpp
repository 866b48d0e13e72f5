/*
 * Works out the folders and content address of a run from the flags, the environment and the
 * executable's place, and keeps a marker file that decides whether a data folder may be emptied.
 * Resolve only computes paths and creates nothing. EnsureDataDir puts the marker into a folder
 * that was missing or empty, and ClearDataDir deletes only where it finds that marker.
 */
#include "app/AppPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/backend/desktop/system/AtomicFile.h"
#include "platform/system/DataPath.h"

namespace Nocturo::App {

namespace fs = std::filesystem;

static constexpr const char* kMarker = ".nocturo-data";

AppPaths AppPaths::Resolve(const AppOptions& options, const std::string& executablePath) {
    AppPaths paths;
    std::optional<std::string> flag;
    if (!options.dataDir.empty()) flag = options.dataDir;
    paths.dataDir = Engine::System::DataPath::DefaultFolder(flag, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    // Neither flag nor home: a folder beside where the app was started.
    if (paths.dataDir.empty()) paths.dataDir = "nocturo-data";
    std::error_code ec;
    // Links are resolved first, because the clip and the default content folder are found by
    // walking up from the real executable.
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    paths.demoClip = (exe.parent_path() / "demo-clip.mp4").string();
    if (!options.contentDir.empty()) {
        paths.contentDir = options.contentDir;
    } else {
        // build/<preset>/src/app/nocturo -> build/content
        paths.contentDir = (exe.parent_path().parent_path().parent_path().parent_path() / "content").string();
    }
    // A base address ends in "/": names of files on the server are appended to it.
    paths.contentUrl = options.contentUrl.empty()
                           ? "file://" + (fs::path(paths.contentDir).parent_path() / "content-server").string() + "/"
                           : options.contentUrl;
    paths.screenshotDir = options.screenshotDir.empty() ? "screenshots" : options.screenshotDir;
    return paths;
}

bool EnsureDataDir(const std::string& dataDir, std::string& why) {
    std::error_code ec;
    // Asked before create_directories, which would make a missing folder look like one that was
    // there.
    bool existed = fs::exists(dataDir, ec);
    fs::create_directories(dataDir, ec);
    if (ec) {
        why = "cannot create the data folder " + dataDir + ": " + ec.message();
        return false;
    }
    // A folder that was empty is as good as one we made.
    if (!existed || fs::is_empty(dataDir, ec))
        (void)Engine::System::WriteFileAtomically((fs::path(dataDir) / kMarker).string(), "nocturo\n");
    // A folder that already holds files but no marker is accepted too: the app can use it, but
    // ClearDataDir will refuse it.
    return true;
}

bool IsOwnDataDir(const std::string& dataDir) {
    std::error_code ec;
    return fs::exists(fs::path(dataDir) / kMarker, ec);
}

bool ClearDataDir(const std::string& dataDir, std::string& why) {
    std::error_code ec;
    if (!fs::exists(dataDir, ec)) return EnsureDataDir(dataDir, why);
    if (!fs::exists(fs::path(dataDir) / kMarker, ec)) {
        why = "refusing to clear " + dataDir + ": it was not made by nocturo";
        return false;
    }
    for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
        // The marker has to survive, or the next clear of this same folder would be refused.
        if (entry.path().filename() == kMarker || entry.path().filename() == kLogFileName) continue;
        fs::remove_all(entry.path(), ec);
        // Stops at the first failure; entries removed before it stay removed.
        if (ec) {
            why = "cannot remove " + entry.path().string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace Nocturo::App
