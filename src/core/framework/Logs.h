#pragma once
// The framework's own log facility. It is quiet unless switched on: a line prints when its
// force flag or the general switch is on. The singleton family passes the core switch as the
// force flag of its information lines.

#include <string_view>

namespace Brix {

enum class LogColor { Yellow, Red, Green, Blue, Magenta };

class Logs {
public:
    struct Settings {
        static inline bool LogEnable = false;
        static inline bool CoreLogEnable = false;
    };

    static void Log(std::string_view text, LogColor color, bool force = false);
    static void LogWarning(std::string_view text, LogColor color, bool force = false);
    static void LogError(std::string_view text, LogColor color, bool force = false);
};

}  // namespace Brix
