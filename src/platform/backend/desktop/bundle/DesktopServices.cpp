/*
 * Builds the device services, registers each under its interface and polls two of them every
 * frame. Requests from the app go through appHttp_, which wraps http_ and asks reachability_.
 * Permissions, toasts and the review sheet share one overlay canvas.
 */
#include "platform/backend/desktop/bundle/DesktopServices.h"

#include "platform/engine/Log.h"

namespace Engine::System {

// Members are built in the order the header declares them, so overlay_, http_ and reachability_
// must stay declared ahead of the services that take them.
DesktopServices::DesktopServices(Runtime& runtime, ISettingsStore& settings, IFileStore& files, const IClock& realClock,
                                 DesktopServicesOptions options)
    : runtime_(runtime),
      permissions_(settings, overlay_),
      vibrator_(realClock),
      toast_(overlay_),
      share_(MakeOpener(options.launchPrograms)),
      intents_(MakeOpener(options.launchPrograms), options.wifiSettingsCommand),
      reachability_(&realClock),
      appHttp_(http_, reachability_),
      review_(overlay_) {
    reachability_.SetOverride(options.reachabilityOverride);
    http_.SetFileFolder(options.fileFolder);
    // The clock has to exist before the notifications, which are given a reference to it.
    if (options.localClockStart) localClock_ = std::make_unique<RunningLocalClock>(*options.localClockStart, realClock);
    else localClock_ = std::make_unique<SystemLocalClock>();
    // A notification that falls due while the app runs shows as a toast over it.
    notifications_ = std::make_unique<DesktopLocalNotifications>(
        files, *localClock_,
        [this](const LocalNotification& n) { toast_.Show(n.title.empty() ? n.body : n.title + ": " + n.body); },
        options.openedFromNotification);
    Provide<ILocalClock>(localClock_.get());
    Provide<IHttpClient>(&appHttp_);
    Provide<IPermissionService>(&permissions_);
    Provide<IVibrator>(&vibrator_);
    Provide<IToast>(&toast_);
    Provide<IShareSheet>(&share_);
    Provide<IIntents>(&intents_);
    Provide<IReachability>(&reachability_);
    Provide<ILocalNotifications>(notifications_.get());
    Provide<IInAppReview>(&review_);
    Provide<IScreenOrientation>(&orientation_);
    Provide<ITouchKeyboard>(&keyboard_);
    // The id is kept so that the destructor can take this polling out of the frame loop.
    systemId_ = runtime_.AddSystem(FramePhase::Input, [this] {
        appHttp_.Poll();
        notifications_->Poll();
    });
}

DesktopOpener DesktopServices::MakeOpener(bool launchPrograms) {
    if (launchPrograms) return DesktopOpener();
    // Stands in for starting a program: the arguments are recorded and Ok is returned, so callers
    // carry on as if it had started.
    return DesktopOpener([this](const std::vector<std::string>& argv) {
        launched_.push_back(argv);
        std::string line;
        // Joins with single spaces and none in front: "a" and "b" give "a b".
        for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
        Log::Info("Not started in this run: {0}", line);
        return Status::Ok();
    });
}

DesktopServices::~DesktopServices() {
    // Polling stops first, since the callback uses members that are about to go.
    runtime_.RemoveSystem(systemId_);
    // Put the previous services back in the reverse order they were provided.
    while (!provided_.empty()) provided_.pop_back();
}

}  // namespace Engine::System
