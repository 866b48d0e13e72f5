/*
 * Resolves a door to a local video by way of the settings store and the disk, asking both afresh
 * on each call, so the answer can change between two calls.
 */
#include "knockdoor/KnockDoorVideo.h"

#include <filesystem>

#include "core/assets/KnockDoorData.h"
#include "core/assets/SettingsAccess.h"

namespace KnockDoorVideo {

std::string DownloadedFile(const KnockDoorData& door) {
    if (door.urlToDowload.empty()) return {};
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    if (!store.HasKey(door.urlToDowload)) return {};
    std::string path = store.GetString(door.urlToDowload);
    std::error_code ec;
    // With the error_code overload a failed disk query counts as no file instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return {};
    return path;
}

bool IsPlayable(const KnockDoorData& door) { return door.VideoClip.IsSet() || !DownloadedFile(door).empty(); }

}  // namespace KnockDoorVideo
