#pragma once
// Which ad holds the bottom slot of the screen; read when the bottom ad comes back after an
// app-open ad.

#include <cstdint>

enum class AdsType : int32_t {
    COLLAP_BANNER = 0,  // the mobile-ads network's collapsible banner
    MAX_BANNER = 1,     // the mediation network's banner
    MREC_AD = 2,        // the mediation network's MREC
};

// The value's name, as the log shows it.
const char* ToString(AdsType type);
