#pragma once
// The platform services of one run of the app, chosen at start-up and provided through the
// service locator for as long as the run lasts: the settings store and files in the data
// folder, the desktop's device services (HTTP, the local clock, reachability, permissions,
// toasts, the review sheet, the touch keyboard, the vibrator, links and sharing, the screen
// orientation, local notifications), and the SDK stand-ins with the build settings of the
// content.
//
// Headless runs get the same services, except that links, sharing and the Wi-Fi settings are
// logged instead of handed to the desktop. The flags --network and --grant act here.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppPaths.h"
#include "app/CommandLine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Vector.h"
#include "platform/system/ISettingsStore.h"

struct BuildSettings;
class HandOverIntents;
class HandOverShareSheet;

namespace Engine::System {
class DesktopServices;
class DiskFileStore;
class SqliteSettingsStore;
}  // namespace Engine::System
namespace Sdk {
class DesktopSdks;
}

namespace Nocturo::App {

class AppServices {
public:
    // Every service that could be made is provided; false (with why) when the app must not
    // start on its content: a broken catalogue, a content-server address the core refuses, or
    // a malformed ad catalogue or build settings file.
    // storeConsent: a run that starts with no consent choice kept starts as if the user had
    // accepted on an earlier run (automated runs, unless they ask for the form).
    bool Start(Engine::Runtime& runtime, const AppOptions& options, const AppPaths& paths, std::string& why,
               bool storeConsent = false);
    AppServices();
    // Withdraws every service from the locator before letting go of it.
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Engine::System::ISettingsStore& settings();
    // Makes every changed setting durable (pause and quit).
    void Save();

    // Forces the reachability answer (--network, setNetwork); nullopt reads the machine again.
    void SetNetwork(std::optional<bool> on);
    void GrantPermission(const std::string& permission);
    // Where the shell draws the phone frame while the vibrator runs.
    Engine::Vector2 FrameShake() const;
    // Whether the SDK stand-ins run (they need the content's ad catalogue).
    bool sdksRunning() const { return sdks_ != nullptr; }
    // Whether a fetch from the content server for the SDK stand-ins (the remote values) is on
    // its way: its answer comes at the pace of the network, not of the app's clock.
    bool contentFetchPending() const { return *contentFetches_ > 0; }

    // The permission a --grant or grantPermission name means ("camera" is the camera's).
    static std::string PermissionName(const std::string& name);

private:
    struct Provided;

    std::unique_ptr<Engine::System::SqliteSettingsStore> settings_;
    std::unique_ptr<Engine::System::DiskFileStore> files_;
    // Every device service of the desktop (HTTP, reachability, permissions, overlays...).
    std::unique_ptr<Engine::System::DesktopServices> device_;
    // The device's links and share sheet as the app uses them: handing the user to another
    // app is noted, so the way back earns no app-open ad.
    std::unique_ptr<HandOverIntents> handOverIntents_;
    std::unique_ptr<HandOverShareSheet> handOverShare_;
    std::unique_ptr<BuildSettings> buildSettings_;
    std::unique_ptr<Sdk::DesktopSdks> sdks_;
    // Fetches of the stand-ins under way; shared with their answers, which may outlive this.
    std::shared_ptr<int> contentFetches_ = std::make_shared<int>(0);
    std::unique_ptr<Provided> provided_;
};

}  // namespace Nocturo::App
