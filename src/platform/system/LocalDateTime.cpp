/*
 * Turns calendar fields into one millisecond count and back, so that most date arithmetic is plain
 * integer addition. ToMilliseconds and FromMilliseconds are the two halves of that round trip,
 * with the chrono calendar supplying month lengths and leap years. Steps from days down to
 * milliseconds go through the count, while AddMonths works on a month index because months differ
 * in length. Of stores its fields as given; Parse is the one that runs IsValid before handing out
 * a value.
 */
#include "platform/system/LocalDateTime.h"

#include <chrono>
#include <cstdio>

namespace Engine::System {

namespace {

constexpr int64_t kMillisPerDay = 86400000;

// The year and month must be in range for chrono to define the result. A day past the month's end
// rolls forward: 30 February 2026 counts as 2 March.
std::chrono::sys_days DaysOf(const LocalDateTime& t) {
    return std::chrono::sys_days(std::chrono::year(t.year) / std::chrono::month(static_cast<unsigned>(t.month)) /
                                 std::chrono::day(static_cast<unsigned>(t.day)));
}

// Floor division, so times before 1970 split into a day and a non-negative time of day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

LocalDateTime LocalDateTime::Of(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return LocalDateTime{year, month, day, hour, minute, second, millisecond};
}

int LocalDateTime::DaysInMonth(int year, int month) {
    // Zero days means no such month, so no day can pass a check against it.
    if (month < 1 || month > 12) return 0;
    auto last = std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool LocalDateTime::IsValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

int LocalDateTime::DayOfWeek() const { return static_cast<int>(std::chrono::weekday(DaysOf(*this)).c_encoding()); }

bool LocalDateTime::IsWeekend() const {
    int weekday = DayOfWeek();
    return weekday == 0 || weekday == 6;
}

int64_t LocalDateTime::ToMilliseconds() const {
    int64_t days = DaysOf(*this).time_since_epoch().count();
    // The time of day is summed in seconds, at most 86399 for valid fields, and 1000LL widens it
    // to 64 bits before scaling.
    return days * kMillisPerDay + ((hour * 60 + minute) * 60 + second) * 1000LL + millisecond;
}

LocalDateTime LocalDateTime::FromMilliseconds(int64_t milliseconds) {
    // Flooring keeps the remainder from going negative: -1 gives day -1 with 86399999 left over,
    // which reads as 1969-12-31T23:59:59.999.
    int64_t days = FloorDiv(milliseconds, kMillisPerDay);
    int64_t rest = milliseconds - days * kMillisPerDay;
    std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(days))};
    LocalDateTime t;
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    t.second = static_cast<int>(rest % 60);
    rest /= 60;
    t.minute = static_cast<int>(rest % 60);
    t.hour = static_cast<int>(rest / 60);
    return t;
}

LocalDateTime LocalDateTime::AddMilliseconds(int64_t ms) const { return FromMilliseconds(ToMilliseconds() + ms); }
LocalDateTime LocalDateTime::AddSeconds(int64_t s) const { return AddMilliseconds(s * 1000); }
LocalDateTime LocalDateTime::AddMinutes(int64_t m) const { return AddMilliseconds(m * 60000); }
LocalDateTime LocalDateTime::AddHours(int64_t h) const { return AddMilliseconds(h * 3600000); }
LocalDateTime LocalDateTime::AddDays(int64_t d) const { return AddMilliseconds(d * kMillisPerDay); }

LocalDateTime LocalDateTime::AddMonths(int months) const {
    // Counts months from January of year 0, so a step across a year end needs no special case.
    // 2026-01-31 plus 1 gives 24313, which splits into year 2026 and month 2, and day 31 is then
    // cut to 28.
    int index = year * 12 + (month - 1) + months;
    LocalDateTime t = *this;
    t.year = static_cast<int>(FloorDiv(index, 12));
    t.month = index - t.year * 12 + 1;
    int last = DaysInMonth(t.year, t.month);
    if (t.day > last) t.day = last;
    return t;
}

std::string LocalDateTime::ToIsoString() const {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  millisecond);
    return text;
}

Result<LocalDateTime> LocalDateTime::Parse(std::string_view iso) {
    std::string text(iso);
    LocalDateTime t;
    int consumed = 0;
    // %n stores the number of characters read and is not part of the returned count, so 6 means
    // that all the fields matched. Only then is consumed the place where the optional fraction
    // starts.
    int fields = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                             &t.second, &consumed);
    if (fields != 6) return Result<LocalDateTime>::Fail("not a local date and time: \"" + text + "\"");
    std::string_view rest = std::string_view(text).substr(static_cast<size_t>(consumed));
    if (!rest.empty()) {
        // A fraction is a dot and exactly three digits, so its digits are milliseconds without
        // scaling: ".045" gives 45.
        if (rest.size() != 4 || rest[0] != '.')
            return Result<LocalDateTime>::Fail("not a local date and time: \"" + text + "\"");
        t.millisecond = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') return Result<LocalDateTime>::Fail("not a local date and time: \"" + text + "\"");
            t.millisecond = t.millisecond * 10 + (c - '0');
        }
    }
    // The scan checks only the shape of the text; a month of 13 or 30 February is refused here.
    if (!t.IsValid()) return Result<LocalDateTime>::Fail("no such date and time: \"" + text + "\"");
    return Result<LocalDateTime>::Ok(t);
}

}  // namespace Engine::System
