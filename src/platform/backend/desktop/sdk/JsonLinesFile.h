#pragma once
// A log file of one JSON object per line that the analytics and attribution stand-ins append
// to. Lines are kept in memory and appended whole when flushed (on pause, on quit, when many
// have gathered, and when the file object goes), so the file only ever grows by whole lines.
// A line that cannot be written stays queued for the next flush.

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Sdk {

class JsonLinesFile {
public:
    // Lines gathered before a flush happens by itself.
    static constexpr size_t kFlushEvery = 64;

    explicit JsonLinesFile(std::string path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const nlohmann::ordered_json& line);
    // Appends the queued lines to the file. False (logged) when the file cannot be written.
    bool Flush();

    const std::string& path() const { return path_; }
    size_t pendingLines() const { return pending_.size(); }

private:
    std::string path_;
    std::vector<std::string> pending_;
    bool lastFlushFailed_ = false;
};

}  // namespace Sdk
