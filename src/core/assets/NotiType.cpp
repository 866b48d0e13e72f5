/*
 * Maps each reminder kind to a fixed text through a switch; the texts are string literals, so
 * callers may keep the pointer and must not free it.
 */
#include "core/assets/NotiType.h"

const char* NotiTypeName(NotiType type) {
    // With no default case, a compiler can warn when a new kind lacks a name.
    switch (type) {
        case NotiType::NONE:
            return "NONE";
        case NotiType::DAILY_12_AM:
            return "DAILY_12_AM";
        case NotiType::DAILY_9_PM:
            return "DAILY_9_PM";
        case NotiType::DAILY_RW_AVAILABLE_12:
            return "DAILY_RW_AVAILABLE_12";
        case NotiType::DAILY_RW_AVAILABLE_9:
            return "DAILY_RW_AVAILABLE_9";
        case NotiType::OFFLINE_3_DAY:
            return "OFFLINE_3_DAY";
        case NotiType::STAGE_REQUIRE_12:
            return "STAGE_REQUIRE_12";
        case NotiType::STAGE_REQUIRE_9:
            return "STAGE_REQUIRE_9";
        case NotiType::WEEKEND_11AM:
            return "WEEKEND_11AM";
        case NotiType::WEEKEND_15PM:
            return "WEEKEND_15PM";
        case NotiType::WEEKEND_19PM:
            return "WEEKEND_19PM";
        case NotiType::WEEKEND_22PM:
            return "WEEKEND_22PM";
    }
    // A value outside the enum, such as 12, ends here; NONE does not, it has its own text.
    return "";
}
