/*
 * Checks calendar arithmetic on local date and time values, from month lengths and weekdays to
 * adding time and the ISO text form. Values are built through At, changed with the Add methods and
 * compared whole, so a wrong carry in any part shows up.
 */
#include "platform/system/LocalDateTime.h"

#include <gtest/gtest.h>

using Engine::System::LocalDateTime;

namespace {

// Time parts left out are zero, so At(2026, 1, 2) is midnight.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return LocalDateTime::Of(y, mo, d, h, mi, s, ms);
}

TEST(LocalDateTime, KnowsMonthLengthsAndWeekdays) {
    EXPECT_EQ(LocalDateTime::DaysInMonth(2024, 2), 29);
    // A century is a leap year only when 400 divides it: 2100 is not one, 2000 is.
    EXPECT_EQ(LocalDateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2026, 12), 31);
    // A month outside the year gives 0 days, not an error.
    EXPECT_EQ(LocalDateTime::DaysInMonth(2026, 13), 0);
    // Weekdays count from Sunday as 0, so Tuesday is 2 and Thursday is 4.
    EXPECT_EQ(At(2026, 12, 22).DayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(At(1970, 1, 1).DayOfWeek(), 4);    // a Thursday
    EXPECT_TRUE(At(2026, 12, 26).IsWeekend());   // Saturday
    EXPECT_TRUE(At(2026, 12, 27).IsWeekend());   // Sunday
    EXPECT_FALSE(At(2026, 12, 28).IsWeekend());
}

TEST(LocalDateTime, ArithmeticCrossesDayMonthAndYearEnds) {
    // Each case crosses a boundary. Adding a month to 31 January gives 28 February, because the
    // day is clamped and not carried into March.
    struct Case {
        const char* what;
        LocalDateTime got;
        LocalDateTime want;
    } cases[] = {
        {"hours into the next year", At(2026, 12, 31, 22, 15).AddHours(3), At(2027, 1, 1, 1, 15)},
        {"days over a leap day", At(2024, 2, 28, 12).AddDays(1), At(2024, 2, 29, 12)},
        {"negative minutes", At(2026, 3, 1, 0, 5).AddMinutes(-10), At(2026, 2, 28, 23, 55)},
        {"seconds", At(2026, 1, 1, 23, 59, 59).AddSeconds(1), At(2026, 1, 2)},
        {"milliseconds before 1970", At(1970, 1, 1).AddMilliseconds(-1), At(1969, 12, 31, 23, 59, 59, 999)},
        {"months clamp to the last day", At(2026, 1, 31, 8).AddMonths(1), At(2026, 2, 28, 8)},
        {"months across a year", At(2026, 11, 15).AddMonths(3), At(2027, 2, 15)},
        {"months backwards", At(2026, 1, 15).AddMonths(-1), At(2025, 12, 15)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what << ": " << c.got.ToIsoString();
    EXPECT_LT(At(2026, 5, 1, 12), At(2026, 5, 1, 12, 0, 0, 1));
    // One day is 24 * 60 * 60 * 1000 = 86400000 milliseconds.
    EXPECT_EQ(At(2026, 5, 2).ToMilliseconds() - At(2026, 5, 1).ToMilliseconds(), 86400000);
}

TEST(LocalDateTime, TextRoundTripsAndRejectsWhatIsNotADate) {
    LocalDateTime t = At(2026, 12, 10, 9, 30, 5, 42);
    EXPECT_EQ(t.ToIsoString(), "2026-12-10T09:30:05.042");
    EXPECT_EQ(LocalDateTime::Parse(t.ToIsoString()).value(), t);
    EXPECT_EQ(LocalDateTime::Parse("2026-12-10T09:30:05").value(), At(2026, 12, 10, 9, 30, 5));
    // The fraction is either absent or exactly three digits, so ".4" and ".04x" fail. A zone
    // letter, a date without a time, hour 24 and 30 February are refused too.
    for (const char* bad : {"", "yesterday", "2026-02-30T00:00:00", "2026-12-10T24:00:00", "2026-12-10T09:30:05.4",
                            "2026-12-10T09:30:05.04x", "2026-12-10T09:30:05Z", "2026-12-10"}) {
        auto parsed = LocalDateTime::Parse(bad);
        EXPECT_FALSE(parsed) << bad;
        // EXPECT_FALSE lets the test go on after a failure, so the error is read only if there is
        // one.
        if (!parsed) {
            EXPECT_FALSE(parsed.error().empty());
        }
    }
}

}  // namespace
