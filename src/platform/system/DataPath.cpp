/*
 * Checks names textually, without touching the disk, and builds paths from them. Join passes each
 * name through CheckName first and returns its error unchanged, so a refused name never becomes a
 * path.
 */
#include "platform/system/DataPath.h"

namespace Engine::System::DataPath {

Status CheckName(std::string_view name) {
    auto refuse = [&](const char* why) {
        return Status::Fail("refused file name \"" + std::string(name) + "\": " + why);
    };
    if (name.empty()) return refuse("empty");
    if (name.front() == '/') return refuse("absolute");
    if (name.find('\0') != std::string_view::npos) return refuse("contains a NUL byte");
    if (name.find('\\') != std::string_view::npos) return refuse("contains a backslash");
    size_t start = 0;
    // The bound includes size() so that a trailing slash is caught: for "a/" the second round
    // starts at 2, equal to the size, and finds an empty part. For "a/b" start ends at 4, past the
    // size of 3.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty()) return refuse("empty path part");
        if (part == "." || part == "..") return refuse("leaves the data folder");
        start = end + 1;
    }
    return Status::Ok();
}

Result<std::string> Join(std::string_view root, std::string_view name) {
    Status check = CheckName(name);
    if (!check) return Result<std::string>::Fail(check.error());
    std::string path(root);
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return Result<std::string>::Ok(std::move(path));
}

std::string DefaultFolder(const std::optional<std::string>& dataDirFlag, const char* xdgDataHome, const char* home) {
    if (dataDirFlag && !dataDirFlag->empty()) return *dataDirFlag;
    // A relative value is skipped, not resolved against the working directory, and HOME is tried
    // next.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/nocturo";
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/nocturo";
    return {};
}

}  // namespace Engine::System::DataPath
