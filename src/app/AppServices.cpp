#include "app/AppServices.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/HandOverIntents.h"
#include "ads/HandOverShareSheet.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/SettingsAccess.h"
#include "core/global/CoreStartup.h"
#include "platform/backend/desktop/bundle/DesktopServices.h"
#include "platform/backend/desktop/sdk/DesktopSdks.h"
#include "platform/backend/desktop/sdk/HttpClientFetch.h"
#include "platform/backend/desktop/system/AtomicFile.h"
#include "platform/backend/desktop/system/DiskFileStore.h"
#include "platform/backend/desktop/system/SqliteSettingsStore.h"
#include "platform/backend/desktop/system/UrlPolicy.h"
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

constexpr double kPauseWriteSeconds = 1.0;
constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";

// What --network and setNetwork force: a local network when on.
Engine::System::NetworkReachability Reachability(bool on) {
    return on ? Engine::System::NetworkReachability::ReachableViaLocalAreaNetwork
              : Engine::System::NetworkReachability::NotReachable;
}

// A content folder the build made holds the core catalogues; one without any of them (a demo
// run, or content that is not built yet) is run without them.
bool HoldsCoreCatalogues(const Engine::System::IFileStore& content) {
    for (std::string_view file :
         {ContentCatalogues::kCharacters, ContentCatalogues::kSelfies, ContentCatalogues::kHorrorSounds,
          ContentCatalogues::kDoors, ContentCatalogues::kVideos, ContentCatalogues::kLetterBorders})
        if (content.Exists(file)) return true;
    return false;
}

// The core's local time, read from the local clock service of the run.
std::chrono::system_clock::time_point LocalNow() {
    auto* clock = Engine::Service<Engine::System::ILocalClock>::TryGet();
    if (!clock) return {};
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(clock->Now().ToMilliseconds()));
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
    // The SDK stand-ins answer into objects of the run and fetch over its HTTP client: they go
    // first.
    sdks_.reset();
    device_.reset();
    if (settings_) settings_->Save();
}

std::string AppServices::PermissionName(const std::string& name) {
    if (name == "camera") return Engine::System::kCameraPermission;
    if (name == "microphone") return kMicrophonePermission;
    return name;
}

bool AppServices::Start(Engine::Runtime& runtime, const AppOptions& options, const AppPaths& paths, std::string& why,
                        bool storeConsent) {
    provided_ = std::make_unique<Provided>();

    // A run killed while writing leaves its temporary files; nothing of this run exists yet.
    // Only in a folder the app made: a --data-dir pointing elsewhere keeps its own files.
    if (int removed = IsOwnDataDir(paths.dataDir) ? Engine::System::RemoveLeftoverTemporaryFiles(paths.dataDir) : 0;
        removed > 0)
        Engine::Log::Info("Removed {0} temporary files left in {1}", removed, paths.dataDir);
    settings_ =
        std::make_unique<Engine::System::SqliteSettingsStore>((fs::path(paths.dataDir) / "settings.db").string());
    files_ = std::make_unique<Engine::System::DiskFileStore>(paths.dataDir);
    provided_->Add<Engine::System::ISettingsStore>(settings_.get());
    provided_->Add<Engine::System::IFileStore>(files_.get());
    SettingsAccess::UseLocalNow(LocalNow);

    // The app never runs on half a catalogue: broken content stops the start, naming the file,
    // entry and field.
    Engine::System::DiskFileStore content(paths.contentDir);
    if (HoldsCoreCatalogues(content)) {
        if (Engine::System::Status started = CoreStartup::Start(content, paths.contentUrl); !started) {
            why = "cannot start on the content in " + paths.contentDir + ": " + started.error();
            return false;
        }
    } else {
        Engine::Log::Warning("No catalogues in {0}: running without the app's content", paths.contentDir);
    }

    Engine::System::DesktopServicesOptions device;
    // A CI run must not open browsers: headless runs log what they would start.
    device.launchPrograms = !options.headless;
    // Headless runs are tests and automation: they see the network as reachable unless told
    // otherwise, so a machine without a network interface (a CI sandbox) runs them the same.
    if (options.network) device.reachabilityOverride = Reachability(*options.network);
    else if (options.headless) device.reachabilityOverride = Reachability(true);
    device.localClockStart = options.clock;
    // A content server of files is the one folder file:// addresses may read.
    if (auto folder = Engine::System::UrlPolicy::FilePath(paths.contentUrl)) device.fileFolder = *folder;
    device_ = std::make_unique<Engine::System::DesktopServices>(runtime, *settings_, *files_, runtime.clock(), device);
    for (const auto& grant : options.grants) GrantPermission(grant);
    handOverIntents_ = std::make_unique<HandOverIntents>(Engine::Service<Engine::System::IIntents>::Get());
    handOverShare_ = std::make_unique<HandOverShareSheet>(Engine::Service<Engine::System::IShareSheet>::Get());
    provided_->Add<Engine::System::IIntents>(handOverIntents_.get());
    provided_->Add<Engine::System::IShareSheet>(handOverShare_.get());

    // The build settings and the ad catalogue come with the content. Content that is not
    // built yet leaves the ads and the other SDK stand-ins out (the demo needs none); content
    // that is there but broken stops the start.
    fs::path contentDir(paths.contentDir);
    std::string text;
    if (ReadFile(contentDir / "build_settings.json", text)) {
        auto parsed = BuildSettings::Parse(text);
        if (!parsed) {
            why = (contentDir / "build_settings.json").string() + ": " + parsed.error();
            return false;
        }
        buildSettings_ = std::make_unique<BuildSettings>(*parsed);
        provided_->Add<BuildSettings>(buildSettings_.get());
    }
    fs::path catalogues = contentDir / "catalogues";
    if (!fs::exists(catalogues / Sdk::DesktopSdks::kAdsFile)) {
        Engine::Log::Warning("No {0} in {1}: running without the ad and SDK stand-ins", Sdk::DesktopSdks::kAdsFile,
                             catalogues.string());
        return true;
    }
    Sdk::DesktopSdkSettings sdk;
    sdk.contentFolder = catalogues.string();
    sdk.dataFolder = paths.dataDir;
    sdk.contentServerBase = paths.contentUrl;
    sdk.inConsentRegion = options.inConsentRegion;
    if (storeConsent) sdk.presetConsent = true;
    // The stand-ins fetch over the app's HTTP client; the count of answers awaited lets a
    // fast-forwarded run wait for them at the network's pace.
    std::shared_ptr<int> pending = contentFetches_;
    sdk.fetch = [pending, fetch = Sdk::HttpClientFetch(device_->appHttp())](
                    const std::string& url, std::function<void(Sdk::FetchResponse)> done) {
        ++*pending;
        fetch(url, [pending, done = std::move(done)](Sdk::FetchResponse response) {
            --*pending;
            if (done) done(std::move(response));
        });
    };
    Engine::System::LinuxReachability* reach = &device_->reachability();
    sdk.isOnline = [reach] {
        return reach->InternetReachability() != Engine::System::NetworkReachability::NotReachable;
    };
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

Engine::System::ISettingsStore& AppServices::settings() { return *settings_; }

void AppServices::Save() {
    if (!settings_) return;
    settings_->Save();
    // Pausing and quitting are the moments a phone may end the process: the writes get a
    // moment to land (the writer keeps trying after that).
    settings_->WaitForWrites(kPauseWriteSeconds);
}

void AppServices::SetNetwork(std::optional<bool> on) {
    if (!device_) return;
    device_->reachability().SetOverride(on ? std::optional(Reachability(*on)) : std::nullopt);
}

void AppServices::GrantPermission(const std::string& permission) {
    if (device_) device_->permissions().Answer(PermissionName(permission), Engine::System::PermissionAnswer::Granted);
}

Engine::Vector2 AppServices::FrameShake() const {
    return device_ ? device_->vibrator().FrameOffset() : Engine::Vector2{};
}

}  // namespace Nocturo::App
