/*
 * Builds the desktop SDK objects in one go and wires them to shared settings. The ad catalogue is
 * loaded first, since both ad SDKs and the consent form work on the network made from it, and a
 * bad catalogue stops Create before anything else is built. AttachToScene is a separate, later
 * step that needs the finished objects.
 */
#include "platform/backend/desktop/sdk/DesktopSdks.h"

#include <filesystem>

#include "platform/backend/desktop/sdk/FlushOnPause.h"
#include "platform/backend/desktop/sdk/HttpClientFetch.h"
#include "platform/backend/desktop/sdk/SdkOverlayCanvas.h"
#include "platform/engine/GameObject.h"

namespace Sdk {
namespace {

std::string In(const std::string& folder, const char* name) { return (std::filesystem::path(folder) / name).string(); }

}  // namespace

std::unique_ptr<DesktopSdks> DesktopSdks::Create(Engine::Runtime& runtime, DesktopSdkSettings settings,
                                                 std::string& error) {
    HouseAdConfigResult ads = LoadHouseAdConfig(In(settings.contentFolder, kAdsFile));
    if (!ads.config) {
        error = ads.error;
        return nullptr;
    }
    // Plain new, because the private constructor is out of reach for make_unique.
    std::unique_ptr<DesktopSdks> sdks(new DesktopSdks());
    // The parent of the content folder: "pack/catalogues" gives "pack".
    sdks->pictureFolder_ = std::filesystem::path(settings.contentFolder).parent_path().string();
    // The HTTP client wins over a fetch function given in the settings, and must be in place
    // before remote.fetch copies it below.
    if (settings.http) settings.fetch = HttpClientFetch(*settings.http);
    // The objects below take references into the network. It is the first member, so it is
    // destroyed after them.
    sdks->network_ = std::make_unique<HouseAdNetwork>(runtime, std::move(*ads.config));
    if (settings.isOnline) sdks->network_->SetOnlineCheck(settings.isOnline);
    sdks->mediation_ = std::make_unique<DesktopMediationAds>(*sdks->network_);
    sdks->mobileAds_ = std::make_unique<DesktopMobileAds>(*sdks->network_);
    sdks->consent_ = std::make_unique<DesktopConsent>(
        sdks->network_->overlay(),
        DesktopConsent::Settings{settings.inConsentRegion, In(settings.dataFolder, kConsentFile), settings.isOnline,
                                 settings.presetConsent});

    DesktopRemoteConfig::Settings remote;
    remote.baseUrl = settings.contentServerBase;
    remote.fetch = settings.fetch;
    remote.unixNow = settings.unixNow;
    remote.isOnline = settings.isOnline;
    sdks->remoteConfig_ = std::make_unique<DesktopRemoteConfig>(std::move(remote));
    sdks->core_ = std::make_unique<DesktopSdkCore>(settings.dependencyAnswer);
    sdks->analytics_ =
        std::make_unique<DesktopAnalytics>(In(settings.dataFolder, DesktopAnalytics::kFileName), settings.unixNow);
    sdks->attribution_ =
        std::make_unique<DesktopAttribution>(In(settings.dataFolder, DesktopAttribution::kFileName), settings.unixNow);
    return sdks;
}

DesktopSdks::~DesktopSdks() = default;

void DesktopSdks::AttachToScene() {
    // The creatives' pictures are files of the content pack, beside the catalogues folder.
    SdkOverlayCanvas::Create(network_->overlay(), network_->bottomSlot(), pictureFolder_);
    // The hook gets the files as weak pointers, so the object that survives scene changes does not
    // keep them open by itself.
    Engine::GameObject* flush = Engine::GameObject::Create("SdkFlushOnPause");
    Engine::DontDestroyOnLoad(flush);
    auto* hook = flush->AddComponent<FlushOnPause>();
    hook->Add(analytics_->file());
    hook->Add(attribution_->file());
}

}  // namespace Sdk
