/*
 * Checks every file of a request, then opens the folder of the first.
 */
#include "platform/backend/desktop/system/DesktopShareSheet.h"

#include <filesystem>

namespace Engine::System {

Status DesktopShareSheet::Share(const ShareRequest& request) {
    if (request.files.empty()) return Status::Fail("nothing to share");
    for (const std::string& file : request.files) {
        std::error_code error;
        if (!std::filesystem::path(file).is_absolute() || !std::filesystem::is_regular_file(file, error))
            return Status::Fail("cannot share " + file + ": no such file");
    }
    // With /a/x.png and /b/y.png only /a is opened; the other files are checked but not shown.
    std::filesystem::path folder = std::filesystem::path(request.files.front()).parent_path();
    return opener_.Open(folder.string());
}

}  // namespace Engine::System
