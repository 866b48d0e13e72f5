#pragma once
// The hours of the month's reminders, in one table: change an hour (or move a reminder to the
// other kind of day) here and the whole schedule follows. On the day the schedule is made,
// and on every weekend day of the month, only the hours still ahead of the current hour are
// planned.

#include <span>

#include "core/assets/NotiType.h"

struct ReminderHour {
    NotiType type;
    int hour;      // 0 to 23, on the hour
    bool weekend;  // Saturdays and Sundays; else Monday to Friday
};

inline constexpr ReminderHour kReminderHours[] = {
    {NotiType::DAILY_12_AM, 12, false}, {NotiType::DAILY_9_PM, 21, false},  {NotiType::WEEKEND_11AM, 11, true},
    {NotiType::WEEKEND_15PM, 15, true}, {NotiType::WEEKEND_19PM, 19, true}, {NotiType::WEEKEND_22PM, 22, true},
};

// The hour of a kind in the table, or -1 when the table has none for it.
constexpr int ReminderHourOf(NotiType type) {
    for (const ReminderHour& row : kReminderHours)
        if (row.type == type) return row.hour;
    return -1;
}
