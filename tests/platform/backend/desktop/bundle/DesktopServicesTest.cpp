/*
 * Checks that one object, built from a runtime, a settings store, a file store and a clock, puts
 * the desktop services into their Service<T> slots. The first test reads those slots while the
 * object lives and again after it is gone. The second moves the object along with frames alone: a
 * download fails while reachability is overridden to offline, another succeeds once the override
 * changes, and an overdue notification comes up as a toast. Runtime and clock come from the UI
 * fixture.
 */
#include "platform/backend/desktop/bundle/DesktopServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend/desktop/overlays/ToastView.h"
#include "platform/backend/desktop/system/DiskFileStore.h"
#include "platform/backend/desktop/system/TempDir.h"
#include "platform/gui/UIFixture.h"
#include "platform/system/MemorySettingsStore.h"

using namespace Engine;
using namespace Engine::System;

namespace {

class DesktopServicesTest : public UIFixture {
protected:
    TempDir dir;
    // Built from dir, which therefore has to be declared above it; on destruction the store goes
    // before its folder does.
    DiskFileStore files{dir / "data"};
    MemorySettingsStore settings;
};

TEST_F(DesktopServicesTest, ProvidesEveryServiceWhileItLivesAndPutsThePreviousOnesBack) {
    {
        DesktopServices services(runtime, settings, files, clock);
        EXPECT_EQ(Service<IHttpClient>::TryGet(), &services.appHttp());
        EXPECT_EQ(Service<IPermissionService>::TryGet(), &services.permissions());
        EXPECT_EQ(Service<IToast>::TryGet(), &services.toast());
        EXPECT_EQ(Service<ILocalNotifications>::TryGet(), &services.notifications());
        for (bool provided :
             {Service<ILocalClock>::TryGet() != nullptr, Service<IVibrator>::TryGet() != nullptr,
              Service<IShareSheet>::TryGet() != nullptr, Service<IIntents>::TryGet() != nullptr,
              Service<IReachability>::TryGet() != nullptr, Service<IInAppReview>::TryGet() != nullptr,
              Service<IScreenOrientation>::TryGet() != nullptr, Service<ITouchKeyboard>::TryGet() != nullptr})
            EXPECT_TRUE(provided);
    }
    // The inner block has ended the services' life. The slots were empty before it, so putting the
    // previous value back means null here.
    EXPECT_EQ(Service<IHttpClient>::TryGet(), nullptr);
    EXPECT_EQ(Service<ITouchKeyboard>::TryGet(), nullptr);
}

TEST_F(DesktopServicesTest, TheFrameLoopPicksUpDownloadsAndDueNotifications) {
    DesktopServicesOptions options;
    options.reachabilityOverride = NetworkReachability::NotReachable;
    options.launchPrograms = false;
    // Opens the temporary folder to file addresses; the remote_config.json written below lies
    // directly in it.
    options.fileFolder = dir.path();
    DesktopServices services(runtime, settings, files, clock, options);
    EXPECT_FALSE(Service<IReachability>::Get().IsReachable());
    EXPECT_TRUE(Service<IIntents>::Get().OpenStoreWebPage("com.nocturo.prank"));
    ASSERT_EQ(services.launched().size(), 1u);  // kept, not started
    EXPECT_EQ(services.launched()[0].back(), "https://play.google.com/store/apps/details?id=com.nocturo.prank");

    TempDir::WriteAll(dir / "remote_config.json", "{}");
    // Offline, the app's client fails at once as a phone's would, even for a file of the
    // embedded content server.
    auto offline = Service<IHttpClient>::Get().Get("file://" + (dir / "remote_config.json"));
    Frame();
    ASSERT_TRUE(offline->IsDone());
    EXPECT_EQ(offline->State(), HttpState::Failed);
    EXPECT_EQ(offline->Error(), OfflineHttpClient::kOfflineError);

    // The override changes on the live object, and the next Get through the same slot succeeds
    // without rebuilding the services.
    services.reachability().SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    auto request = Service<IHttpClient>::Get().Get("file://" + (dir / "remote_config.json"));
    // Only frames run here: no one calls Poll by hand.
    for (int i = 0; i < 2000 && !request->IsDone(); ++i) {
        // Up to 2000 turns with a 1 ms sleep each give the download at least two seconds before
        // the check below fails.
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    EXPECT_EQ(request->Body(), "{}");

    LocalNotification reminder;
    reminder.title = "Nocturo";
    reminder.body = "Someone is calling!";
    reminder.deliveryTime = LocalDateTime::Of(2000, 1, 1);  // long due
    ASSERT_TRUE(Service<ILocalNotifications>::Get().Schedule(reminder));
    Frame();
    auto* toast = runtime.FindObjectOfType<ToastView>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Current(), "Nocturo: Someone is calling!");
    EXPECT_TRUE(files.Exists(DesktopLocalNotifications::kFileName));
}

}  // namespace
