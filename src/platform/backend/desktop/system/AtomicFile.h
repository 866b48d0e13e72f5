#pragma once
// Files that appear whole or not at all: bytes are written to a temporary file beside the
// target, flushed to disk and renamed over it, and the folder is flushed after the rename.

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System {

// An open temporary file beside `target`; Commit() renames it over the target, and destroying
// it uncommitted removes it.
class AtomicFile {
public:
    static Result<AtomicFile*> Create(const std::string& target);  // owned by the caller
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Append(const void* data, size_t size);
    Status Commit();
    void Discard();
    const std::string& TempPath() const { return tempPath_; }

private:
    AtomicFile(std::string target, std::string tempPath, std::FILE* file);
    std::string target_;
    std::string tempPath_;
    std::FILE* file_;
    bool failed_ = false;
};

Status WriteFileAtomically(const std::string& target, std::string_view bytes);

// Whether a file name is one of the temporary files the app writes before renaming them into
// place: an atomic write's or a download's ("<name>.tmp-" and six letters or digits), a
// picture's ("<name>.part") or the consent record's ("<name>.tmp").
bool IsLeftoverTemporaryName(std::string_view fileName);

// Removes, below folder, every regular file whose name IsLeftoverTemporaryName: what a run
// that was killed while writing left behind. Call it at start, before anything writes.
// Returns how many were removed.
int RemoveLeftoverTemporaryFiles(const std::string& folder);

}  // namespace Engine::System
