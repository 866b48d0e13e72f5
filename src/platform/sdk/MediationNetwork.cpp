/*
 * Maps a mediation network to a fixed lower-case identifier, or "unknown" for a value outside the
 * enumerators.
 */
#include "platform/sdk/IAttribution.h"

namespace Sdk {

const char* ToString(MediationNetwork network) {
    switch (network) {
        case MediationNetwork::ApplovinMax:
            return "applovin_max";
        case MediationNetwork::GoogleAdMob:
            return "google_admob";
    }
    return "unknown";
}

}  // namespace Sdk
