#pragma once
// Settings fixed when the app is built: the mediation SDK key and the ad unit ids of both ad
// networks. They live in one file of the content pack (build_settings.json), are entered once
// and read by every part of the app that needs them; the code holds no literal ids.

#include <string>
#include <string_view>

#include "platform/system/Result.h"

struct BuildSettings {
    std::string mediationSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string bannerAdUnitId;
    std::string mrecAdUnitId;
    std::string appOpenAdUnitId;
    std::string nativeAdUnitId;
    std::string collapsibleBannerAdUnitId;
    // A debug build starts no ad SDK and lets every ad request complete at once. Optional in
    // the file; off when absent.
    bool adsDebug = false;

    // Reads the settings file's text. Every id must be present and not empty: a build without
    // one would quietly request ads for nothing.
    static Engine::System::Result<BuildSettings> Parse(std::string_view jsonText);
    // The settings the app runs with (provided at start-up through the service locator).
    static const BuildSettings& Current();
};

// A unit id that remote configuration may replace: the remote value when it is not empty,
// else the one built in.
const std::string& AdUnitIdOverride(const std::string& remoteId, const std::string& builtInId);
