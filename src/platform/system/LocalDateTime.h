#pragma once
// A wall-clock date and time in the device's time zone, as reminders and saved-video dates use
// it. Arithmetic is on the calendar (adding a day keeps the hour), like the local date type of
// the phone runtime; daylight-saving jumps are not modelled.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/Result.h"

namespace Engine::System {

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's last day
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    auto operator<=>(const LocalDateTime&) const = default;

    static LocalDateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
    bool IsValid() const;

    static int DaysInMonth(int year, int month);
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    bool IsWeekend() const;

    // Milliseconds on the calendar's own axis (as if the zone had no offsets); the difference
    // of two values is their distance in wall-clock time.
    int64_t ToMilliseconds() const;
    static LocalDateTime FromMilliseconds(int64_t milliseconds);

    LocalDateTime AddDays(int64_t days) const;
    LocalDateTime AddHours(int64_t hours) const;
    LocalDateTime AddMinutes(int64_t minutes) const;
    LocalDateTime AddSeconds(int64_t seconds) const;
    LocalDateTime AddMilliseconds(int64_t milliseconds) const;
    // Same day of the month, clamped to the last day of the target month.
    LocalDateTime AddMonths(int months) const;

    // "2026-12-10T09:30:00.000"
    std::string ToIsoString() const;
    static Result<LocalDateTime> Parse(std::string_view iso);
};

}  // namespace Engine::System
