#pragma once
// Files that appear whole or not at all: bytes are written to a temporary file beside the
// target, flushed to disk and renamed over it.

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

}  // namespace Engine::System
