#pragma once
// The log of the app and the engine: three levels, "{0}"-style placeholders and pluggable
// sinks (stderr, a file in the data folder, and a capture that tests read). Thread-safe.

#include <charconv>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

namespace detail {
// Arguments print as the app's original runtime printed them: booleans as "True" / "False",
// floating point in its shortest round-trip form ("0.5", "3").
template <class T>
std::string FormatArg(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
}  // namespace detail

class Log {
public:
    // Replaces "{0}", "{1}", ... with the arguments; unknown placeholders stay as written.
    static std::string FormatList(std::string_view format, const std::vector<std::string>& args);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return FormatList(format, {detail::FormatArg(args)...});
    }

    static void Write(LogLevel level, std::string message);

    template <class... Args>
    static void Info(std::string_view format, const Args&... args) {
        Write(LogLevel::Info, Format(format, args...));
    }
    template <class... Args>
    static void Warning(std::string_view format, const Args&... args) {
        Write(LogLevel::Warning, Format(format, args...));
    }
    template <class... Args>
    static void Error(std::string_view format, const Args&... args) {
        Write(LogLevel::Error, Format(format, args...));
    }

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    // Whether the stderr sink that is installed by default prints (tests silence it).
    static void SetStderrEnabled(bool enabled);
};

// Writes "[level] message" lines to stderr.
class StderrLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;
};

// Appends "[level] message" lines to a file, flushed per line so a crash loses nothing.
class FileLogSink : public ILogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(const LogEntry& entry) override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Keeps every entry in memory; tests install one and read it back.
class CaptureLogSink : public ILogSink {
public:
    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    // Entries whose message equals the text exactly.
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Installs a capture sink for the lifetime of the object (used by tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    CaptureLogSink& operator*() { return *sink_; }
    CaptureLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
};

}  // namespace Engine
