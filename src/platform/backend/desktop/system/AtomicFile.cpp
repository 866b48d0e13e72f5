/*
 * Writes a file by filling a temporary one beside it and renaming that over the target, and clears
 * away temporary files that stayed behind. An AtomicFile goes through Create, any number of Append
 * calls and one Commit; an empty tempPath_ means there is nothing left to remove. Failure at any
 * step leaves the target untouched until the rename. The name pattern used in Create and the one
 * tested in IsLeftoverTemporaryName must change together.
 */
#include "platform/backend/desktop/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine::System {

namespace {
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }
}  // namespace

AtomicFile::AtomicFile(std::string target, std::string tempPath, std::FILE* file)
    : target_(std::move(target)), tempPath_(std::move(tempPath)), file_(file) {}

Result<AtomicFile*> AtomicFile::Create(const std::string& target) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // mkostemp overwrites the six X in place, so it needs a writable, null-terminated copy:
    // "a.json" may become "a.json.tmp-k3Fz9Q".
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Result<AtomicFile*>::Fail(ErrnoText("cannot create a temporary file for " + target));
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(name.data());
        return Result<AtomicFile*>::Fail(ErrnoText("cannot open " + std::string(name.data())));
    }
    // Large transfers stream through here; a bigger buffer means fewer system calls.
    std::setvbuf(file, nullptr, _IOFBF, 1 << 18);
    return Result<AtomicFile*>::Ok(new AtomicFile(target, name.data(), file));
}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Append(const void* data, size_t size) {
    // A short write is remembered, so later appends and the commit fail too and a file with a gap
    // never replaces the target.
    if (!file_ || failed_) return false;
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) failed_ = true;
    return !failed_;
}

Status AtomicFile::Commit() {
    if (!file_) return Status::Fail("temporary file already closed");
    // fflush moves the stdio buffer to the kernel and fsync moves it to disk. Both must come
    // before the rename, or the target's name could point at incomplete data after a power cut.
    bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(fileno(file_)) == 0;
    std::string error = ok ? "" : ErrnoText("cannot write " + tempPath_);
    // fclose stands first in the condition so the file is closed even when an earlier step failed.
    // If closing is the first failure, error is still empty and the general message below is used.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (ok && ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot rename " + tempPath_ + " to " + target_);
    }
    if (!ok) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        return Status::Fail(error.empty() ? "cannot write " + target_ : error);
    }
    // With the path cleared, the destructor's Discard has nothing to unlink.
    tempPath_.clear();
    // The rename lives in the folder: until the folder is on disk too, a power cut may bring
    // back the old file, or none.
    std::string folder = std::filesystem::path(target_).parent_path().string();
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::Ok();
}

void AtomicFile::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

Status WriteFileAtomically(const std::string& target, std::string_view bytes) {
    Result<AtomicFile*> created = AtomicFile::Create(target);
    if (!created) return Status::Fail(created.error());
    std::unique_ptr<AtomicFile> file(created.value());
    if (!file->Append(bytes.data(), bytes.size())) return Status::Fail("cannot write " + target);
    return file->Commit();
}

bool IsLeftoverTemporaryName(std::string_view name) {
    auto endsWith = [&](std::string_view suffix) {
        return name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    if (endsWith(".part") || endsWith(".tmp")) return true;
    constexpr std::string_view marker = ".tmp-";
    constexpr size_t randomLength = 6;
    // Shorter names are refused here, which also keeps the unsigned subtraction below from
    // wrapping. For "a.json.tmp-k3Fz9Q", 17 characters long, at is 17 - 6 - 5 = 6, where ".tmp-"
    // begins.
    if (name.size() <= marker.size() + randomLength) return false;
    const size_t at = name.size() - randomLength - marker.size();
    if (name.substr(at, marker.size()) != marker) return false;
    for (char c : name.substr(name.size() - randomLength))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int RemoveLeftoverTemporaryFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Symbolic links are neither followed nor removed: only what the app wrote itself goes.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::none, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code typeError;
        // is_regular_file follows a link to its target, so links need the second test.
        if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
        if (!IsLeftoverTemporaryName(entry.path().filename().string())) continue;
        std::error_code removeError;
        if (fs::remove(entry.path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace Engine::System
