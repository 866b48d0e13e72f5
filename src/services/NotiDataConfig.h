#pragma once
// One weekend reminder planned for a day: its kind and its hour.

#include <cstdint>

#include "core/assets/NotiType.h"

struct NotiDataConfig {
    int32_t time = 0;  // the hour of the day
    NotiType type = NotiType::NONE;

    NotiDataConfig() = default;
    NotiDataConfig(NotiType type, int32_t time) : time(time), type(type) {}
    bool operator==(const NotiDataConfig&) const = default;
};
