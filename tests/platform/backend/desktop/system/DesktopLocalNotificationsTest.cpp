/*
 * Drives the desktop notification service through schedule, poll, quit and restart, with a
 * hand-set clock and a real file store in a temporary folder. The fixture owns the folder, the
 * store, the clock and the list of shown bodies, so these outlive each service that Open()
 * creates, and a second Open() acts as the next run of the app. A notification reaches the list
 * through the callback when Poll() runs at or after its delivery time. The last two tests put
 * something unreadable where the schedule belongs and check that it is moved aside and a new
 * schedule can be saved.
 */
#include "platform/backend/desktop/system/DesktopLocalNotifications.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/backend/desktop/system/DiskFileStore.h"
#include "platform/engine/Log.h"
#include "platform/testing/system/ManualLocalClock.h"

using namespace Engine;
using namespace Engine::System;

namespace {

// The id and the badge number are not set here: Schedule() hands out the id, and tests that need a
// badge add it themselves.
LocalNotification Reminder(const std::string& body, LocalDateTime when) {
    LocalNotification n;
    n.title = "Nocturo";
    n.body = body;
    n.group = "daily";
    n.deliveryTime = when;
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    return n;
}

class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    // The clock starts at 09:00 on 10 December 2026, before the delivery times of the valid
    // reminders, so nothing is due until a test moves it.
    DesktopLocalNotificationsTest() : files(dir / "data"), clock(LocalDateTime::Of(2026, 12, 10, 9, 0)) {
        Log::SetStderrEnabled(false);
    }
    ~DesktopLocalNotificationsTest() override { Log::SetStderrEnabled(true); }

    // The callback captures the fixture and appends to its list, so bodies shown by successive
    // services add up in one place.
    std::unique_ptr<DesktopLocalNotifications> Open() {
        return std::make_unique<DesktopLocalNotifications>(
            files, clock, [this](const LocalNotification& n) { shown.push_back(n.body); });
    }

    // Declaration order matters: the store is built from a path inside this folder, so the folder
    // must be constructed first and destroyed last.
    TempDir dir;
    DiskFileStore files;
    ManualLocalClock clock;
    std::vector<std::string> shown;
};

TEST_F(DesktopLocalNotificationsTest, ShowsEachNotificationWhenDueAndKeepsTheScheduleAcrossRuns) {
    auto service = Open();
    service->RegisterChannels({{"daily", "Daily", "Daily reminders"}});
    auto noon = service->Schedule(Reminder("noon", LocalDateTime::Of(2026, 12, 10, 12, 0)));
    auto eveningId = service->Schedule(Reminder("evening", LocalDateTime::Of(2026, 12, 10, 21, 0)));
    auto next = service->Schedule(Reminder("tomorrow", LocalDateTime::Of(2026, 12, 11, 12, 0)));
    ASSERT_TRUE(noon && eveningId && next);
    EXPECT_NE(*noon, *eveningId);
    service->Poll();
    EXPECT_TRUE(shown.empty());

    // One millisecond before noon nothing may show; at exactly 12:00 the reminder is due, so the
    // limit is inclusive.
    clock.Set(LocalDateTime::Of(2026, 12, 10, 11, 59, 59, 999));
    service->Poll();
    EXPECT_TRUE(shown.empty());
    clock.Set(LocalDateTime::Of(2026, 12, 10, 12, 0));
    service->Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"noon"});
    service->Poll();
    EXPECT_EQ(shown.size(), 1u);  // shown once
    // With noon shown and tomorrow's cancelled, the evening reminder is the one entry the next run
    // should find pending.
    service->Cancel(*next);
    service.reset();  // the app quits

    // The next run finds the rest of the schedule; the evening one fell due while it was closed.
    clock.Set(LocalDateTime::Of(2026, 12, 11, 8, 0));
    service = Open();
    ASSERT_EQ(service->Channels().size(), 1u);
    EXPECT_EQ(service->Channels()[0].description, "Daily reminders");
    ASSERT_EQ(service->Pending().size(), 1u);
    LocalNotification evening = Reminder("evening", LocalDateTime::Of(2026, 12, 10, 21, 0));
    // The id was given by the first run; copying it in lets the equality check also prove that ids
    // survive the restart.
    evening.id = *eveningId;
    EXPECT_EQ(service->Pending()[0], evening);
    EXPECT_EQ(service->Pending()[0].smallIcon, "icon_small");
    service->Poll();
    EXPECT_EQ(shown, (std::vector<std::string>{"noon", "evening"}));
    EXPECT_EQ(service->Displayed().size(), 2u);
    service->RemoveDisplayed();
    EXPECT_TRUE(service->Displayed().empty());

    // New ids never repeat old ones, even after a restart.
    auto later = service->Schedule(Reminder("later", LocalDateTime::Of(2026, 12, 12, 12, 0)));
    ASSERT_TRUE(later);
    // The highest id so far belonged to a cancelled reminder that is no longer stored, so the
    // counter itself must have been saved.
    EXPECT_GT(*later, *next);
}

TEST_F(DesktopLocalNotificationsTest, CancelAllDropsEveryPendingOneAndBadTimesAreRefused) {
    auto service = Open();
    LocalNotification withBadge = Reminder("badge", LocalDateTime::Of(2026, 12, 10, 10, 0));
    withBadge.badgeNumber = 3;
    ASSERT_TRUE(service->Schedule(withBadge));
    ASSERT_TRUE(service->Schedule(Reminder("b", LocalDateTime::Of(2026, 12, 10, 11, 0))));
    // 30 February does not exist, so Schedule() returns an empty result and the pending count
    // below stays at two.
    EXPECT_FALSE(service->Schedule(Reminder("bad", LocalDateTime::Of(2026, 2, 30, 10, 0))));
    // The assignment below constructs the new service before it destroys the old one, so the
    // schedule has to be on disk by now; the old destructor would run too late.
    service->Flush();
    service = Open();
    ASSERT_EQ(service->Pending().size(), 2u);
    EXPECT_EQ(service->Pending()[0].badgeNumber, 3);
    EXPECT_FALSE(service->Pending()[1].badgeNumber.has_value());
    service->CancelAll();
    clock.Set(LocalDateTime::Of(2026, 12, 11, 0, 0));
    service->Poll();
    EXPECT_TRUE(shown.empty());
    service = Open();
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(DesktopLocalNotificationsTest, AnUnreadableScheduleIsKeptAsideAndTheAppStartsEmpty) {
    // Four ways to be unreadable: broken JSON, a pending entry without its fields, a nextId far
    // beyond any 64-bit integer, and a delivery time that is not a time.
    for (const char* broken : {"{not json", R"({"nextId":2,"channels":[],"pending":[{"id":1}],"displayed":[]})",
                               R"({"nextId":1.4e71,"channels":[],"pending":[],"displayed":[]})",
                               R"({"nextId":2,"channels":[],"pending":[{"id":1,"title":"","body":"","group":"",
                                   "deliveryTime":"soon","smallIcon":"","largeIcon":""}],"displayed":[]})"}) {
        SCOPED_TRACE(broken);
        ScopedLogCapture log;
        auto names = files.List();
        ASSERT_TRUE(names);
        // Emptying the store makes each round start alike; otherwise the broken copy of the
        // previous round would still hold the number 1 name checked below.
        for (const std::string& name : names.value()) files.Delete(name);
        ASSERT_TRUE(files.Write(DesktopLocalNotifications::kFileName, broken));
        auto service = Open();
        EXPECT_TRUE(service->Pending().empty());
        EXPECT_TRUE(log->Contains(LogLevel::Error, "Notification schedule unreadable"));
        EXPECT_EQ(files.Read("notifications.broken-1.json").value(), broken);
        ASSERT_TRUE(service->Schedule(Reminder("fresh", LocalDateTime::Of(2026, 12, 10, 10, 0))));
        service.reset();
        EXPECT_EQ(Open()->Pending().size(), 1u);
    }
}

TEST_F(DesktopLocalNotificationsTest, AFolderInThePlaceOfTheScheduleIsMovedAsideEveryStartAfterWorks) {
    ScopedLogCapture log;
    // A folder with a subfolder cannot be read as a file, and the subfolder later proves that the
    // whole tree was moved.
    std::filesystem::create_directories(files.Root() + "/" + DesktopLocalNotifications::kFileName + "/inside");
    auto service = Open();
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Notification schedule unreadable"));
    EXPECT_TRUE(std::filesystem::is_directory(files.Root() + "/notifications.broken-1.json/inside"))
        << "kept, not deleted";
    ASSERT_TRUE(service->Schedule(Reminder("fresh", LocalDateTime::Of(2026, 12, 10, 10, 0))));
    service.reset();
    // Clears the error logged by the first start, so the last check sees what the second start
    // logs.
    log->Clear();
    EXPECT_EQ(Open()->Pending().size(), 1u);
    EXPECT_FALSE(log->Contains(LogLevel::Error, "Notification schedule unreadable")) << "the next start is clean";
}

}  // namespace
