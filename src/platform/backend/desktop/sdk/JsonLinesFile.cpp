#include "platform/backend/desktop/sdk/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace Sdk {

JsonLinesFile::JsonLinesFile(std::string path, uint64_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

JsonLinesFile::~JsonLinesFile() { Flush(); }

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    // Invalid UTF-8 in a parameter is replaced rather than thrown: a bad name never loses the
    // event or disturbs the caller.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    if (pending_.size() >= kFlushEvery) Flush();
}

bool JsonLinesFile::Flush() {
    if (pending_.empty()) return true;
    std::error_code ec;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::string text;
    for (auto& line : pending_) text += line + '\n';
    // Rotated between flushes only, so each file holds whole lines.
    const uintmax_t size = std::filesystem::file_size(path_, ec);
    if (!ec && size > 0 && size + text.size() > maxBytes_) {
        std::filesystem::rename(path_, rotatedPath(), ec);
        if (ec) Engine::Log::Warning("Could not move {0} aside at its size cap: {1}", path_, ec.message());
    }
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.flush();
    if (!out) {
        // Logged once per run of failures, not once per event.
        if (!lastFlushFailed_)
            Engine::Log::Error("Could not write {0}: {1}; {2} lines kept for the next try", path_, std::strerror(errno),
                               pending_.size());
        lastFlushFailed_ = true;
        return false;
    }
    lastFlushFailed_ = false;
    pending_.clear();
    return true;
}

}  // namespace Sdk
