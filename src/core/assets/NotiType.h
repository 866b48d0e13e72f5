#pragma once
// The kinds of reminder the app can schedule; each has its own texts and channel in the
// notification catalogue. Only the daily and weekend kinds are planned today, the others are
// kept so the catalogue can carry them.

#include <cstdint>

enum class NotiType : int32_t {
    NONE = 0,
    DAILY_12_AM = 1,
    DAILY_9_PM = 2,
    DAILY_RW_AVAILABLE_12 = 3,
    DAILY_RW_AVAILABLE_9 = 4,
    OFFLINE_3_DAY = 5,
    STAGE_REQUIRE_12 = 6,
    STAGE_REQUIRE_9 = 7,
    WEEKEND_11AM = 8,
    WEEKEND_15PM = 9,
    WEEKEND_19PM = 10,
    WEEKEND_22PM = 11,
};

inline constexpr NotiType kLastNotiType = NotiType::WEEKEND_22PM;

// The kind's name as the catalogue writes it ("DAILY_12_AM"), empty for a value with none.
const char* NotiTypeName(NotiType type);
