// The pack's files for the desktop SDK stand-ins, read by their own readers: the house-ad
// network's ads.json and the content server's remote_config.json.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/backend/desktop/sdk/DesktopRemoteConfig.h"
#include "platform/backend/desktop/sdk/HouseAdConfig.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedServiceFiles, HouseAdsHaveACreativeForEveryFormat) {
    Sdk::HouseAdConfigResult ads = Sdk::LoadHouseAdConfig(std::string(NOCTURO_CONTENT_DIR) + "/catalogues/ads.json");
    ASSERT_TRUE(ads.config) << ads.error;
    // Relies on the formats being numbered from 0 without gaps up to kHouseAdFormatCount.
    for (int f = 0; f < Sdk::kHouseAdFormatCount; ++f) {
        auto format = static_cast<Sdk::HouseAdFormat>(f);
        // One creative may serve several formats, so each format searches the whole list.
        bool served = false;
        for (const Sdk::HouseAdCreative& c : ads.config->creatives) served = served || c.Serves(format);
        EXPECT_TRUE(served) << Sdk::ToString(format);
        EXPECT_GT(ads.config->RevenueOf(format), 0.0) << Sdk::ToString(format);
    }
}

TEST(ShippedServiceFiles, RemoteConfigSwitchesAdsOnAndAsksForARatingAtTheFirstOccasion) {
    std::map<std::string, std::string> values;
    std::string error;
    ASSERT_TRUE(Sdk::DesktopRemoteConfig::ParseValues(
        ReadFile(std::string(NOCTURO_CONTENT_SERVER_DIR) + "/remote_config.json"), values, error))
        << error;
    // Has to come before the lookups below, because operator[] adds an empty entry for a missing
    // key and would change the size. A new key in the file means a new count here.
    EXPECT_EQ(values.size(), 18u);
    for (const char* key : {"open_ad_on_off", "banner_ad_on_off", "banner_ad_MAX_on_off", "native_ad_on_off",
                            "mrec_ad_on_off", "inter_ad_on_off", "rate_on_off"})
        EXPECT_EQ(values[key], "true") << key;
    EXPECT_EQ(values["level_show_rate"], "1");
    EXPECT_EQ(values["show_rate_off_country"], "false");
    // The ad unit ids are filled in from the build settings, not left as placeholders.
    for (const char* key : {"open_ad_id", "native_ad_id", "mrec_ad_id", "collap_ad_id"}) {
        EXPECT_FALSE(values[key].empty()) << key;
        // A "{{" left in the value means that its template was not filled in.
        EXPECT_EQ(values[key].find("{{"), std::string::npos) << key;
    }
}

}  // namespace
