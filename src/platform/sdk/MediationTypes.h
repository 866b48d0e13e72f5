#pragma once
// Values that the mediation ad SDK hands to its event handlers.

#include <string>

namespace Sdk {

// What the mediation SDK tells about one ad: who served it, for which unit and what it earned.
struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0;  // USD
};

struct MediationErrorInfo {
    int Code = 0;
    std::string Message;
};

struct MediationReward {
    std::string Label;
    int Amount = 0;
};

struct MediationSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

enum class MediationBannerPosition { BottomCenter };

// Error codes the stand-ins answer with.
namespace MediationErrorCode {
constexpr int NoFill = 204;
constexpr int NoNetwork = -1009;
constexpr int SdkNotInitialized = -5601;
constexpr int AdNotReady = -24;
constexpr int FullscreenAdAlreadyShowing = -23;
constexpr int DisplayFailed = -5201;
}  // namespace MediationErrorCode

}  // namespace Sdk
