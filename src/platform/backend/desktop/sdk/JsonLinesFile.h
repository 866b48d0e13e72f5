#pragma once
// A log file of one JSON object per line that the analytics and attribution stand-ins append
// to. Lines are kept in memory and appended whole when flushed (on pause, on quit, when many
// have gathered, and when the file object goes), so the file only ever grows by whole lines.
// A line that cannot be written stays queued for the next flush. The file is bounded: when a
// flush would take it past its cap, it is moved to "<path>.1" (replacing the older one) and a
// new file begins, so the folder holds at most about twice the cap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Sdk {

class JsonLinesFile {
public:
    // Lines gathered before a flush happens by itself.
    static constexpr size_t kFlushEvery = 64;
    static constexpr uint64_t kDefaultMaxBytes = 4u * 1024 * 1024;

    explicit JsonLinesFile(std::string path, uint64_t maxBytes = kDefaultMaxBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    void Append(const nlohmann::ordered_json& line);
    // Appends the queued lines to the file. False (logged) when the file cannot be written.
    bool Flush();

    const std::string& path() const { return path_; }
    // Where the older lines go when the file reaches its cap.
    std::string rotatedPath() const { return path_ + ".1"; }
    size_t pendingLines() const { return pending_.size(); }

private:
    std::string path_;
    uint64_t maxBytes_;
    std::vector<std::string> pending_;
    bool lastFlushFailed_ = false;
};

}  // namespace Sdk
