#pragma once
// Values of the mobile-ads network: requests, sizes, errors, paid values and response details.

#include <cstdint>
#include <map>
#include <string>

namespace Sdk {

struct AdRequest {
    // Network extras, e.g. "collapsible" = "bottom" for a collapsible banner.
    std::map<std::string, std::string> Extras;
};

struct AdSize {
    // A width that stands for the full width of the screen.
    static constexpr int FullWidth = -1;
    int Width = 320;  // density-independent pixels
    int Height = 50;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

struct AdError {
    int Code = 0;
    std::string Domain;
    std::string Message;
    std::string GetMessage() const { return Message; }
};

struct LoadAdError : AdError {};

// One paid impression: the value in micro-units of the currency.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode;
};

struct AdapterResponseInfo {
    std::string AdapterClassName;
    std::string AdSourceName;
};

struct ResponseInfo {
    std::string ResponseId;
    std::string MediationAdapterClassName;
    AdapterResponseInfo LoadedAdapterResponseInfo;
};

namespace MobileAdsErrorCode {
constexpr int InternalError = 0;
constexpr int InvalidRequest = 1;
constexpr int NetworkError = 2;
constexpr int NoFill = 3;
constexpr int AdAlreadyUsed = 4;
constexpr int AnotherAdShowing = 5;
constexpr int PresentFailed = 6;
}  // namespace MobileAdsErrorCode

}  // namespace Sdk
