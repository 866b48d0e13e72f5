/*
 * Maps an ad type to its constant name, with "Unknown" for values outside the enum.
 */
#include "ads/AdsType.h"

const char* ToString(AdsType type) {
    switch (type) {
        case AdsType::COLLAP_BANNER:
            return "COLLAP_BANNER";
        case AdsType::MAX_BANNER:
            return "MAX_BANNER";
        case AdsType::MREC_AD:
            return "MREC_AD";
    }
    return "Unknown";
}
