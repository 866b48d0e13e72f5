#include "app/AppServices.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/desktop/overlays/DesktopInAppReview.h"
#include "platform/backend/desktop/overlays/DesktopPermissionService.h"
#include "platform/backend/desktop/overlays/DesktopToast.h"
#include "platform/backend/desktop/overlays/DesktopTouchKeyboard.h"
#include "platform/backend/desktop/overlays/OverlayCanvas.h"
#include "platform/backend/desktop/sdk/DesktopSdks.h"
#include "platform/backend/desktop/services/CurlHttpClient.h"
#include "platform/backend/desktop/services/DesktopIntents.h"
#include "platform/backend/desktop/services/DesktopLocalNotifications.h"
#include "platform/backend/desktop/services/DesktopOpener.h"
#include "platform/backend/desktop/services/DesktopScreenOrientation.h"
#include "platform/backend/desktop/services/DesktopShareSheet.h"
#include "platform/backend/desktop/services/DesktopVibrator.h"
#include "platform/backend/desktop/services/DiskFileStore.h"
#include "platform/backend/desktop/services/LinuxReachability.h"
#include "platform/backend/desktop/services/SqliteSettingsStore.h"
#include "platform/backend/desktop/services/SystemLocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "services/BuildSettings.h"

namespace Nocturo::App {

namespace fs = std::filesystem;

// The services put in the locator, each put back as it was when the run ends.
struct AppServices::Provided {
    std::vector<std::shared_ptr<void>> scopes;

    template <class T>
    void Add(T* implementation) {
        scopes.push_back(std::make_shared<Engine::ScopedService<T>>(implementation));
    }
    ~Provided() {
        while (!scopes.empty()) scopes.pop_back();
    }
};

namespace {

constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";

// Headless runs never start programs on the machine: what would open is logged.
Engine::DesktopOpener LoggingOpener() {
    return Engine::DesktopOpener([](const std::vector<std::string>& argv) {
        std::string line;
        for (const auto& arg : argv) line += (line.empty() ? "" : " ") + arg;
        Engine::Log::Info("Headless: not running {0}", line);
        return Engine::Status::Ok();
    });
}

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

}  // namespace

AppServices::AppServices() = default;

AppServices::~AppServices() {
    provided_.reset();
    if (runtime_ && pollSystem_) runtime_->RemoveSystem(pollSystem_);
    // The SDK stand-ins answer into objects of the run: they go first.
    sdks_.reset();
    notifications_.reset();
    if (settings_) settings_->Save();
}

std::string AppServices::PermissionName(const std::string& name) {
    if (name == "camera") return Engine::kCameraPermission;
    if (name == "microphone") return kMicrophonePermission;
    return name;
}

bool AppServices::Start(Engine::Runtime& runtime, const AppOptions& options, const AppPaths& paths, std::string& why) {
    runtime_ = &runtime;
    provided_ = std::make_unique<Provided>();

    settings_ = std::make_unique<Engine::SqliteSettingsStore>((fs::path(paths.dataDir) / "settings.db").string());
    files_ = std::make_unique<Engine::DiskFileStore>(paths.dataDir);
    http_ = std::make_unique<Engine::CurlHttpClient>();
    localClock_ = std::make_unique<Engine::SystemLocalClock>();
    reachability_ = std::make_unique<Engine::LinuxReachability>();
    overlay_ = std::make_unique<Engine::OverlayCanvas>();
    permissions_ = std::make_unique<Engine::DesktopPermissionService>(*settings_, *overlay_);
    toast_ = std::make_unique<Engine::DesktopToast>(*overlay_);
    review_ = std::make_unique<Engine::DesktopInAppReview>(*overlay_);
    keyboard_ = std::make_unique<Engine::DesktopTouchKeyboard>();
    vibrator_ = std::make_unique<Engine::DesktopVibrator>(runtime.clock());
    Engine::DesktopOpener opener = options.headless ? LoggingOpener() : Engine::DesktopOpener();
    intents_ = std::make_unique<Engine::DesktopIntents>(opener, std::vector<std::string>{"nm-connection-editor"});
    share_ = std::make_unique<Engine::DesktopShareSheet>(opener);
    orientation_ = std::make_unique<Engine::DesktopScreenOrientation>();
    Engine::DesktopToast* toast = toast_.get();
    notifications_ = std::make_unique<Engine::DesktopLocalNotifications>(
        *files_, *localClock_, [toast](const Engine::LocalNotification& n) { toast->Show(n.title.empty() ? n.body : n.title); });

    provided_->Add<Engine::ISettingsStore>(settings_.get());
    provided_->Add<Engine::IFileStore>(files_.get());
    provided_->Add<Engine::IHttpClient>(http_.get());
    provided_->Add<Engine::ILocalClock>(localClock_.get());
    provided_->Add<Engine::IReachability>(reachability_.get());
    provided_->Add<Engine::IPermissionService>(permissions_.get());
    provided_->Add<Engine::IToast>(toast_.get());
    provided_->Add<Engine::IInAppReview>(review_.get());
    provided_->Add<Engine::ITouchKeyboard>(keyboard_.get());
    provided_->Add<Engine::IVibrator>(vibrator_.get());
    provided_->Add<Engine::IIntents>(intents_.get());
    provided_->Add<Engine::IShareSheet>(share_.get());
    provided_->Add<Engine::IScreenOrientation>(orientation_.get());
    provided_->Add<Engine::ILocalNotifications>(notifications_.get());

    // HTTP completions and due notifications reach the app on the main thread, once a frame.
    pollSystem_ = runtime.AddSystem(Engine::FramePhase::Input, [this] {
        http_->Poll();
        notifications_->Poll();
    });

    if (options.network) SetNetwork(*options.network);
    for (const auto& grant : options.grants) GrantPermission(grant);

    // The build settings and the ad catalogue come with the content. Content that is not
    // built yet leaves the ads and the other SDK stand-ins out (the demo needs none); content
    // that is there but broken stops the start.
    fs::path content(paths.contentDir);
    std::string text;
    if (ReadFile(content / "build_settings.json", text)) {
        auto parsed = BuildSettings::Parse(text);
        if (!parsed) {
            why = (content / "build_settings.json").string() + ": " + parsed.error();
            return false;
        }
        buildSettings_ = std::make_unique<BuildSettings>(*parsed);
        provided_->Add<BuildSettings>(buildSettings_.get());
    }
    fs::path catalogues = content / "catalogues";
    if (!fs::exists(catalogues / Sdk::DesktopSdks::kAdsFile)) {
        Engine::Log::Warning("No {0} in {1}: running without the ad and SDK stand-ins", Sdk::DesktopSdks::kAdsFile,
                             catalogues.string());
        return true;
    }
    Sdk::DesktopSdkSettings sdk;
    sdk.contentFolder = catalogues.string();
    sdk.dataFolder = paths.dataDir;
    sdk.contentServerBase = paths.contentUrl;
    Engine::LinuxReachability* reach = reachability_.get();
    sdk.isOnline = [reach] { return reach->InternetReachability() != Engine::NetworkReachability::NotReachable; };
    sdks_ = Sdk::DesktopSdks::Create(runtime, std::move(sdk), why);
    if (!sdks_) return false;
    sdks_->AttachToScene();
    provided_->Add<Sdk::IMediationAds>(&sdks_->mediationAds());
    provided_->Add<Sdk::IMobileAds>(&sdks_->mobileAds());
    provided_->Add<Sdk::IConsent>(&sdks_->consent());
    provided_->Add<Sdk::IRemoteConfig>(&sdks_->remoteConfig());
    provided_->Add<Sdk::ISdkCore>(&sdks_->core());
    provided_->Add<Sdk::IAnalytics>(&sdks_->analytics());
    provided_->Add<Sdk::IAttribution>(&sdks_->attribution());
    return true;
}

Engine::ISettingsStore& AppServices::settings() { return *settings_; }

void AppServices::Save() {
    if (settings_) settings_->Save();
}

void AppServices::SetNetwork(std::optional<bool> on) {
    if (!reachability_) return;
    if (!on) reachability_->SetOverride(std::nullopt);
    else reachability_->SetOverride(*on ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                        : Engine::NetworkReachability::NotReachable);
}

void AppServices::GrantPermission(const std::string& permission) {
    if (permissions_) permissions_->Answer(PermissionName(permission), Engine::PermissionAnswer::Granted);
}

Engine::Vector2 AppServices::FrameShake() const { return vibrator_ ? vibrator_->FrameOffset() : Engine::Vector2{}; }

}  // namespace Nocturo::App
