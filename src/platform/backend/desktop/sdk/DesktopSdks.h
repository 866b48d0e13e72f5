#pragma once
// Every desktop SDK stand-in of one run, built together from the run's folders and settings:
// the house-ad network (ads.json of the content) behind both ad SDKs, consent, remote config
// on the content server, the SDK core, analytics and attribution files in the data folder.
// Start-up code makes one, hands the interfaces to the app and calls AttachToScene once the
// runtime is up. It must outlive every frame that uses the stand-ins.

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/desktop/sdk/ContentFetch.h"
#include "platform/backend/desktop/sdk/DesktopAnalytics.h"
#include "platform/backend/desktop/sdk/DesktopAttribution.h"
#include "platform/backend/desktop/sdk/DesktopConsent.h"
#include "platform/backend/desktop/sdk/DesktopMediationAds.h"
#include "platform/backend/desktop/sdk/DesktopMobileAds.h"
#include "platform/backend/desktop/sdk/DesktopRemoteConfig.h"
#include "platform/backend/desktop/sdk/DesktopSdkCore.h"
#include "platform/backend/desktop/sdk/HouseAdNetwork.h"
#include "platform/system/IHttpClient.h"

namespace Sdk {

struct DesktopSdkSettings {
    std::string contentFolder;      // holds ads.json
    std::string dataFolder;         // gets analytics.jsonl, attribution.jsonl and the consent choice
    std::string contentServerBase;  // holds remote_config.json (https://, http:// to this machine, file://)
    bool inConsentRegion = true;
    // A consent choice kept as if made on an earlier run, when none is kept yet.
    std::optional<bool> presetConsent;
    // Online when not set.
    std::function<bool()> isOnline;
    // The app's HTTP client, which carries the fetches from the content server; it must
    // outlive the stand-ins. Without one, fetch is the transport (none: fetches fail).
    Engine::System::IHttpClient* http = nullptr;
    ContentFetch fetch;
    DependencyStatus dependencyAnswer = DependencyStatus::Available;
    UnixClock unixNow = SystemUnixSeconds;
};

class DesktopSdks {
public:
    static constexpr const char* kAdsFile = "ads.json";
    static constexpr const char* kConsentFile = "consent.json";

    // Null, with the reason in error (file and field), when ads.json is missing or malformed:
    // the app does not run on a half-read ad catalogue.
    static std::unique_ptr<DesktopSdks> Create(Engine::Runtime& runtime, DesktopSdkSettings settings,
                                               std::string& error);
    ~DesktopSdks();

    // Puts the overlay canvas and the pause and quit flush on objects that survive scene
    // changes.
    void AttachToScene();

    HouseAdNetwork& network() { return *network_; }
    DesktopMediationAds& mediationAds() { return *mediation_; }
    DesktopMobileAds& mobileAds() { return *mobileAds_; }
    DesktopConsent& consent() { return *consent_; }
    DesktopRemoteConfig& remoteConfig() { return *remoteConfig_; }
    DesktopSdkCore& core() { return *core_; }
    DesktopAnalytics& analytics() { return *analytics_; }
    DesktopAttribution& attribution() { return *attribution_; }

private:
    DesktopSdks() = default;

    std::unique_ptr<HouseAdNetwork> network_;
    std::unique_ptr<DesktopMediationAds> mediation_;
    std::unique_ptr<DesktopMobileAds> mobileAds_;
    std::unique_ptr<DesktopConsent> consent_;
    std::unique_ptr<DesktopRemoteConfig> remoteConfig_;
    std::unique_ptr<DesktopSdkCore> core_;
    std::unique_ptr<DesktopAnalytics> analytics_;
    std::unique_ptr<DesktopAttribution> attribution_;
    std::string pictureFolder_;
};

}  // namespace Sdk
