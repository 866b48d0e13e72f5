// build_settings.json: any text gives settings with every id set, or an error.

#include "FuzzCheck.h"
#include "services/BuildSettings.h"

// Passes the input bytes to the parser as text and aborts on an error without the expected prefix
// or an accepted result with an empty id.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Engine::System::Result<BuildSettings> settings = BuildSettings::Parse(Fuzz::Text(data, size));
    if (!settings) {
        // Searching back from position 0 can match only at the start.
        FUZZ_CHECK(settings.error().rfind("build settings: ", 0) == 0);
        return 0;
    }
    // An id added to the settings goes unchecked until it is listed here.
    for (const std::string* id :
         {&settings->mediationSdkKey, &settings->interstitialAdUnitId, &settings->rewardedAdUnitId,
          &settings->bannerAdUnitId, &settings->mrecAdUnitId, &settings->appOpenAdUnitId, &settings->nativeAdUnitId,
          &settings->collapsibleBannerAdUnitId})
        FUZZ_CHECK(!id->empty());
    return 0;
}
