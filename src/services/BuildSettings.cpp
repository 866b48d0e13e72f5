/*
 * Reads the build's settings from JSON and refuses them unless the eight required strings are
 * filled in. Parse returns either the whole object or an error text, while Current fetches the
 * object from the service locator and does no parsing.
 */
#include "services/BuildSettings.h"

#include <utility>

#include "platform/engine/Service.h"
#include "platform/system/Json.h"

ENGINE_JSON_FIELDS(BuildSettings, mediationSdkKey, interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId, mrecAdUnitId,
                   appOpenAdUnitId, nativeAdUnitId, collapsibleBannerAdUnitId, adsDebug)

Engine::System::Result<BuildSettings> BuildSettings::Parse(std::string_view jsonText) {
    auto settings = Engine::System::JsonText::Read<BuildSettings>(jsonText);
    if (!settings) return Engine::System::Result<BuildSettings>::Fail("build settings: " + settings.error());
    const BuildSettings& s = settings.value();
    // Pairs each id with its key so that the error can name it: an empty bannerAdUnitId gives
    // "build settings: bannerAdUnitId is missing or empty". A new required id needs a row here and
    // an entry in the field list above.
    const std::pair<const char*, const std::string*> required[] = {
        {"mediationSdkKey", &s.mediationSdkKey},   {"interstitialAdUnitId", &s.interstitialAdUnitId},
        {"rewardedAdUnitId", &s.rewardedAdUnitId}, {"bannerAdUnitId", &s.bannerAdUnitId},
        {"mrecAdUnitId", &s.mrecAdUnitId},         {"appOpenAdUnitId", &s.appOpenAdUnitId},
        {"nativeAdUnitId", &s.nativeAdUnitId},     {"collapsibleBannerAdUnitId", &s.collapsibleBannerAdUnitId},
    };
    for (const auto& [name, value] : required) {
        if (value->empty())
            return Engine::System::Result<BuildSettings>::Fail(std::string("build settings: ") + name +
                                                               " is missing or empty");
    }
    return settings;
}

const BuildSettings& BuildSettings::Current() { return Engine::Service<BuildSettings>::Get(); }

// Returns a reference to one of the arguments, so both strings must outlive its use.
const std::string& AdUnitIdOverride(const std::string& remoteId, const std::string& builtInId) {
    return remoteId.empty() ? builtInId : remoteId;
}
