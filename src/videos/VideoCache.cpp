/*
 * Turns relative video names into paths below the data folder and tells whether a file is there.
 * An empty string stands for every failure: no data folder, a refused name or a missing key.
 * IsFile takes an empty path as absent, so calls can be chained without checks in between.
 */
#include "videos/VideoCache.h"

#include <filesystem>

#include "core/assets/SettingsAccess.h"
#include "platform/engine/Service.h"
#include "platform/system/DataPath.h"
#include "platform/system/IFileStore.h"

namespace VideoCache {
namespace {

bool IsFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a file system error as "no file" instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string JoinData(std::string_view name) {
    std::string root = DataFolder();
    if (root.empty()) return {};
    auto joined = Engine::System::DataPath::Join(root, name);
    return joined ? joined.value() : std::string();
}

}  // namespace

std::string DataFolder() {
    auto* files = Engine::Service<Engine::System::IFileStore>::TryGet();
    return files ? files->Root() : std::string();
}

bool IsFetchable(std::string_view relativeName) {
    return !relativeName.empty() && Engine::System::DataPath::CheckName(relativeName).ok();
}

std::string VideoPath(std::string_view relativeName) {
    if (!IsFetchable(relativeName)) return {};
    return JoinData(relativeName);
}

bool HasVideo(std::string_view relativeName) { return IsFile(VideoPath(relativeName)); }

std::string CallPath(std::string_view relativeName) {
    if (!IsFetchable(relativeName)) return {};
    // The name was checked without the folder, so an empty one can't yield the bare folder.
    // "a/b.mp4" becomes "nocturo/a/b.mp4" below the root.
    return JoinData(std::string(kCallFolder) + std::string(relativeName));
}

std::string CachedCallFile(std::string_view key) {
    if (key.empty()) return {};
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    if (!store.HasKey(key)) return {};
    std::string path = store.GetString(key);
    return IsFile(path) ? path : std::string();
}

}  // namespace VideoCache
