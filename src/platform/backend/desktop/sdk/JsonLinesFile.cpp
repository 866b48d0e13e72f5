#include "platform/backend/desktop/sdk/JsonLinesFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"

namespace Sdk {

JsonLinesFile::JsonLinesFile(std::string path) : path_(std::move(path)) {}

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
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.flush();
    if (!out) {
        // Logged once per run of failures, not once per event.
        if (!lastFlushFailed_)
            Engine::Log::Error("Could not write {0}: {1}; {2} lines kept for the next try", path_,
                               std::strerror(errno), pending_.size());
        lastFlushFailed_ = true;
        return false;
    }
    lastFlushFailed_ = false;
    pending_.clear();
    return true;
}

}  // namespace Sdk
