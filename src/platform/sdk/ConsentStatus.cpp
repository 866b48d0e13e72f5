/*
 * Gives each consent status its enumerator's name as a static string, which the caller must not
 * free.
 */
#include "platform/sdk/IConsent.h"

namespace Sdk {

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

}  // namespace Sdk
