/*
 * Reads the system clock once, so the calendar fields and the milliseconds describe the same
 * instant.
 */
#include "platform/backend/desktop/system/SystemLocalClock.h"

#include <time.h>

#include <chrono>

namespace Engine::System {

LocalDateTime SystemLocalClock::Now() const {
    auto now = std::chrono::system_clock::now();
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    time_t seconds = static_cast<time_t>(millis / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0; a leap second, 60, is stored as 59.
    return LocalDateTime::Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec < 60 ? local.tm_sec : 59, static_cast<int>(millis % 1000));
}

}  // namespace Engine::System
