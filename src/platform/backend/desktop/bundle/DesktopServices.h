#pragma once
// Every device service of the desktop app, made together and provided through the service
// locator for as long as this object lives. It also hooks the per-frame work into the frame
// loop: HTTP progress and completions, and due notifications, are picked up at the start of
// each frame on the main thread.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/desktop/overlays/DesktopInAppReview.h"
#include "platform/backend/desktop/overlays/DesktopPermissionService.h"
#include "platform/backend/desktop/overlays/DesktopToast.h"
#include "platform/backend/desktop/overlays/DesktopTouchKeyboard.h"
#include "platform/backend/desktop/overlays/OverlayCanvas.h"
#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/backend/desktop/system/DesktopIntents.h"
#include "platform/backend/desktop/system/DesktopLocalNotifications.h"
#include "platform/backend/desktop/system/DesktopScreenOrientation.h"
#include "platform/backend/desktop/system/DesktopShareSheet.h"
#include "platform/backend/desktop/system/DesktopVibrator.h"
#include "platform/backend/desktop/system/LinuxReachability.h"
#include "platform/backend/desktop/system/SystemLocalClock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Service.h"
#include "platform/system/IFileStore.h"
#include "platform/system/ISettingsStore.h"
#include "platform/system/OfflineHttpClient.h"
#include "platform/system/RunningLocalClock.h"

namespace Engine::System {

struct DesktopServicesOptions {
    // The program that shows the Wi-Fi settings; empty when the desktop has none.
    std::vector<std::string> wifiSettingsCommand = {"nm-connection-editor"};
    bool openedFromNotification = false;
    // Headless runs start from this network state instead of the machine's interfaces.
    std::optional<NetworkReachability> reachabilityOverride;
    // Whether links, the share folder and the Wi-Fi settings are handed to programs of the
    // desktop. Headless runs keep them in launched() and the log instead.
    bool launchPrograms = true;
    // The local date and time the run starts at (--clock); it then runs on with the frame
    // clock. Unset: the machine's wall clock.
    std::optional<LocalDateTime> localClockStart;
    // The one folder the HTTP client reads file:// addresses from (the built-in content
    // server); empty: none.
    std::string fileFolder;
};

class DesktopServices {
public:
    // The settings and files outlive this object; realClock drives the vibrator's shaking.
    DesktopServices(Runtime& runtime, ISettingsStore& settings, IFileStore& files, const IClock& realClock,
                    DesktopServicesOptions options = {});
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The transfers themselves; app code gets appHttp(), which fails them while offline.
    CurlHttpClient& http() { return http_; }
    OfflineHttpClient& appHttp() { return appHttp_; }
    DesktopPermissionService& permissions() { return permissions_; }
    DesktopVibrator& vibrator() { return vibrator_; }
    DesktopToast& toast() { return toast_; }
    LinuxReachability& reachability() { return reachability_; }
    DesktopLocalNotifications& notifications() { return *notifications_; }
    DesktopInAppReview& review() { return review_; }
    DesktopScreenOrientation& orientation() { return orientation_; }
    DesktopTouchKeyboard& keyboard() { return keyboard_; }
    ILocalClock& localClock() { return *localClock_; }
    // What would have been started, when programs are not launched.
    const std::vector<std::vector<std::string>>& launched() const { return launched_; }

private:
    DesktopOpener MakeOpener(bool launchPrograms);
    template <class Interface>
    void Provide(Interface* implementation) {
        provided_.push_back(std::make_shared<ScopedService<Interface>>(implementation));
    }

    Runtime& runtime_;
    std::vector<std::vector<std::string>> launched_;
    OverlayCanvas overlay_;
    // The machine's wall clock, or one that starts where the options say.
    std::unique_ptr<ILocalClock> localClock_;
    CurlHttpClient http_;
    DesktopPermissionService permissions_;
    DesktopVibrator vibrator_;
    DesktopToast toast_;
    DesktopShareSheet share_;
    DesktopIntents intents_;
    LinuxReachability reachability_;
    OfflineHttpClient appHttp_;
    std::unique_ptr<DesktopLocalNotifications> notifications_;
    DesktopInAppReview review_;
    DesktopScreenOrientation orientation_;
    DesktopTouchKeyboard keyboard_;
    std::vector<std::shared_ptr<void>> provided_;
    int systemId_ = 0;
};

}  // namespace Engine::System
