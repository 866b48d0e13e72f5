/*
 * Formats a moment as month/day/year text with a 12-hour clock, applying no time-zone shift of its
 * own.
 */
#include "core/data/DataSaveUser.h"

#include <cstdio>

namespace Nocturo {

std::string DefaultDateTimeText(std::chrono::system_clock::time_point moment) {
    using namespace std::chrono;
    // Flooring, unlike truncation, keeps the time of day non-negative for moments before 1970.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(moment - day)};
    const long hour = time.hours().count();
    // Hours 0 and 12 both show as 12, so 00:05 gives 12:05 AM and 13:05 gives 1:05 PM.
    const long hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[48];
    std::snprintf(text, sizeof text, "%u/%u/%d %ld:%02ld:%02ld %s", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), hour12,
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()),
                  hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace Nocturo
