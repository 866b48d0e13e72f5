// ads.json of the house-ad network: any text gives a configuration or an error naming the
// file and field, never both and never neither; an accepted configuration is within range.

#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "platform/backend/desktop/sdk/HouseAdConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Sdk::HouseAdConfigResult result = Sdk::ParseHouseAdConfig(std::string(Fuzz::Text(data, size)));
    FUZZ_CHECK(result.config.has_value() == result.error.empty());
    if (!result.config) {
        FUZZ_CHECK(result.error.rfind("ads.json: ", 0) == 0);
        return 0;
    }
    const Sdk::HouseAdConfig& config = *result.config;
    FUZZ_CHECK(config.fillRate >= 0 && config.fillRate <= 1);
    FUZZ_CHECK(config.failureRate >= 0 && config.failureRate <= 1);
    FUZZ_CHECK(config.loadLatencyMin >= 0 && config.loadLatencyMin <= config.loadLatencyMax);
    for (double revenue : config.revenue) FUZZ_CHECK(std::isfinite(revenue) && revenue >= 0);
    for (const Sdk::HouseAdCreative& creative : config.creatives) {
        FUZZ_CHECK(!creative.id.empty());
        for (const std::string* path : {&creative.image, &creative.icon})
            FUZZ_CHECK(path->find("..") == std::string::npos && (path->empty() || path->front() != '/'));
    }
    return 0;
}
