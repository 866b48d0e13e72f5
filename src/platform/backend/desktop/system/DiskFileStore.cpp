/*
 * Maps names to paths below root_ and reports disk trouble as results instead of exceptions. Names
 * go through PathOf() first, and one that it refuses never reaches the disk; only List() takes an
 * empty folder as the root itself.
 */
#include "platform/backend/desktop/system/DiskFileStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/backend/desktop/system/AtomicFile.h"
#include "platform/system/DataPath.h"

namespace Engine::System {

namespace fs = std::filesystem;

DiskFileStore::DiskFileStore(const std::string& root) {
    std::error_code ec;
    // Made absolute once, so a later change of the working folder does not move the store: started
    // in /srv, "x/../data/" becomes /srv/data.
    fs::path path = fs::absolute(root, ec).lexically_normal();
    root_ = path.string();
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    // A failure is not reported here; it shows when the first write fails.
    fs::create_directories(root_, ec);
}

Result<std::string> DiskFileStore::PathOf(std::string_view name) const { return DataPath::Join(root_, name); }

bool DiskFileStore::Exists(std::string_view name) const {
    auto path = PathOf(name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

Result<std::string> DiskFileStore::Read(std::string_view name) const {
    auto path = PathOf(name);
    if (!path) return Result<std::string>::Fail(path.error());
    std::error_code ec;
    const fs::file_status status = fs::status(*path, ec);
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // refused up front. A missing file passes this test and fails at the open below.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Result<std::string>::Fail(*path + " is not a regular file");
    std::ifstream in(*path, std::ios::binary);
    if (!in) return Result<std::string>::Fail("cannot open " + *path);
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return Result<std::string>::Fail("cannot read " + *path);
        return Result<std::string>::Ok(std::move(bytes));
    } catch (const std::exception& error) {
        // The library reports some read errors by throwing; they are read errors all the same.
        return Result<std::string>::Fail("cannot read " + *path + ": " + error.what());
    }
}

Status DiskFileStore::Write(std::string_view name, std::string_view bytes) {
    auto path = PathOf(name);
    if (!path) return Status::Fail(path.error());
    return WriteFileAtomically(*path, bytes);
}

Status DiskFileStore::Delete(std::string_view name) {
    auto path = PathOf(name);
    if (!path) return Status::Fail(path.error());
    std::error_code ec;
    // Removing a name that does not exist is no error, so deleting twice succeeds. An empty folder
    // is removed too; one with entries fails.
    fs::remove(*path, ec);
    if (ec) return Status::Fail("cannot delete " + *path + ": " + ec.message());
    return Status::Ok();
}

Status DiskFileStore::Rename(std::string_view from, std::string_view to) {
    auto source = PathOf(from);
    if (!source) return Status::Fail(source.error());
    auto target = PathOf(to);
    if (!target) return Status::Fail(target.error());
    std::error_code ec;
    // The rename below would silently replace an existing file. symlink_status does not follow
    // links, so a dangling link also counts as taken.
    if (fs::exists(fs::symlink_status(*target, ec)))
        return Status::Fail("cannot move " + *source + ": " + *target + " exists");
    fs::rename(*source, *target, ec);
    if (ec) return Status::Fail("cannot move " + *source + " to " + *target + ": " + ec.message());
    return Status::Ok();
}

Result<std::vector<std::string>> DiskFileStore::List(std::string_view folder) const {
    using ListResult = Result<std::vector<std::string>>;
    std::string prefix;
    std::string path = root_;
    if (!folder.empty()) {
        auto joined = PathOf(folder);
        if (!joined) return ListResult::Fail(joined.error());
        path = *joined;
        // Results carry the folder so that they can be passed back as names: "saves" yields
        // "saves/a.json". Subfolders are listed but not entered.
        prefix = std::string(folder) + "/";
    }
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(prefix + it->path().filename().string());
    }
    // An error midway discards the names found so far rather than passing them off as the full
    // list.
    if (ec) return ListResult::Fail("cannot list " + path + ": " + ec.message());
    // The directory gives its entries in no particular order.
    std::sort(names.begin(), names.end());
    return ListResult::Ok(std::move(names));
}

}  // namespace Engine::System
