#pragma once
// How the house-ad network behaves in a run: whether loads fill, how long they take, how often
// a shown ad fails, what each impression earns, and the creatives it serves. Read from ads.json
// of the content.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace Sdk {

enum class HouseAdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen, Native };
constexpr int kHouseAdFormatCount = 6;

const char* ToString(HouseAdFormat format);
std::optional<HouseAdFormat> HouseAdFormatFromString(const std::string& name);

// "always": every load fills and every show displays. "never": every load fails with no fill.
// "flaky": a load fills with fillRate, a shown full-screen ad fails with failureRate.
enum class HouseAdFill { Always, Never, Flaky };

struct HouseAdCreative {
    std::string id;
    std::vector<HouseAdFormat> formats;  // empty: every format
    std::string headline;
    std::string body;
    std::string callToAction;
    std::string advertiser;
    std::string image;  // picture path below the content folder; may be empty
    std::string icon;   // icon path below the content folder; may be empty
    Engine::Color color = Engine::Color::gray();

    bool Serves(HouseAdFormat format) const;
};

struct HouseAdConfig {
    HouseAdFill fill = HouseAdFill::Always;
    float fillRate = 1.0f;
    float failureRate = 0.0f;
    float loadLatencyMin = 0.2f;  // seconds of real time
    float loadLatencyMax = 0.8f;
    float initLatency = 0.2f;
    float rewardedSeconds = 15.0f;
    float bannerRefreshSeconds = 0.0f;  // 0: a banner shows one ad until it is created anew
    std::string networkName = "HouseAds";
    std::string adapterClassName = "HouseAdsAdapter";
    double revenue[kHouseAdFormatCount] = {0.0012, 0.004, 0.0002, 0.0005, 0.002, 0.0008};  // USD
    std::vector<HouseAdCreative> creatives;

    double RevenueOf(HouseAdFormat format) const { return revenue[static_cast<int>(format)]; }
};

struct HouseAdConfigResult {
    std::optional<HouseAdConfig> config;
    std::string error;  // "ads.json: <field>: <problem>" when config is empty
};

// Parses the text of ads.json. Every field is optional; a field of the wrong type or range is
// an error naming it, never a silent default.
HouseAdConfigResult ParseHouseAdConfig(const std::string& text, const std::string& fileName = "ads.json");
HouseAdConfigResult LoadHouseAdConfig(const std::string& path);

}  // namespace Sdk
