#pragma once
// Wall-clock seconds for the desktop stand-ins that stamp what they record (fetch times,
// logged events). Stand-ins take it as a setting, so tests pass their own.

#include <chrono>
#include <cstdint>
#include <functional>

namespace Sdk {

using UnixClock = std::function<int64_t()>;

inline int64_t SystemUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Sdk
