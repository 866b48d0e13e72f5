/*
 * Formats messages and hands each finished entry to stderr and to the registered sinks. The sink
 * list and the stderr switch live in one shared state behind a mutex, and Write holds that mutex
 * while the sinks run, so entries reach them one at a time and in the same order. A sink must
 * therefore not log, add or remove sinks from its own Write: the mutex is not recursive.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool stderrEnabled = true;
    StderrLogSink stderrSink;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// The views point at string literals, which end in a null; the sinks rely on that when they pass
// data() to a %s.
std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Copies the text and swaps in arguments in a single pass, so braces inside an argument are not
// expanded again. With two arguments, "{1}-{0}" swaps them, while "{2}", "{}" and "{x}" come out
// as written.
std::string Log::FormatList(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c == '{') {
            size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The whole text between the braces must be a number: "{1x}" parses 1 but stops
                // early, so it is kept literally.
                if (ec == std::errc() && ptr == digits.data() + digits.size() && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Anything that is not a usable placeholder, a lone brace included, is copied one
        // character at a time.
        out += c;
        ++i;
    }
    return out;
}

void Log::Write(LogLevel level, std::string message) {
    LogEntry entry{level, std::move(message)};
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.stderrEnabled) state.stderrSink.Write(entry);
    for (auto& sink : state.sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Matches by pointer and removes every registration of this sink, so one added twice is gone
    // after one call.
    std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

void StderrLogSink::Write(const LogEntry& entry) {
    std::fprintf(stderr, "[%s] %s\n", ToString(entry.level).data(), entry.message.c_str());
}

// "e" opens it close-on-exec: a program the app starts (the desktop opener) gets no handle on it.
FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "ae")) {}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Write(const LogEntry& entry) {
    // The file may have failed to open; entries are then dropped silently.
    if (!file_) return;
    std::fprintf(file_, "[%s] %s\n", ToString(entry.level).data(), entry.message.c_str());
    std::fflush(file_);
}

void CaptureLogSink::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
    // Returns a copy made under the lock, so the caller can walk it while other threads keep
    // logging.
    std::lock_guard lock(mutex_);
    return entries_;
}

bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

int CaptureLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.message == text; }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// The log and this object share ownership of the sink; removing it in the destructor stops the
// capture.
ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureLogSink>()) { Log::AddSink(sink_); }

ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace Engine
