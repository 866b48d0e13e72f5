// The month's reminders, planned on the fake notification service with the local clock set
// by each test.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/CatalogueFixture.h"
#include "core/CoreTestScene.h"
#include "core/assets/ContentCatalogues.h"
#include "core/assets/NotificationConfig.h"
#include "platform/engine/Service.h"
#include "platform/system/MemorySettingsStore.h"
#include "platform/testing/system/FakeLocalNotifications.h"
#include "platform/testing/system/ManualLocalClock.h"
#include "services/NotificationManager.h"
#include "services/ReminderHours.h"

namespace {

using Engine::System::LocalDateTime;

// Texts for every kind the schedule plans (the shared small content leaves one out).
constexpr const char* kAllReminders = R"({"dataList": [
  {"channelID": "noon", "channelName": "Noon", "channelDes": "At noon", "content": "Lunch call!",
   "smallIconName": "bell", "largeIconName": "bell_big", "notiType": 1},
  {"channelID": "evening", "channelName": "Evening", "channelDes": "At nine", "content": "Bedtime call!", "notiType": 2},
  {"channelID": "", "channelName": "Weekend", "channelDes": "Late morning", "content": "Weekend at eleven", "notiType": 8},
  {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Afternoon", "content": "Weekend at three", "notiType": 9},
  {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Evening", "content": "Weekend at seven", "notiType": 10},
  {"channelID": "weekend", "channelName": "Weekend", "channelDes": "Night", "content": "Weekend at ten", "notiType": 11}]})";

class NotificationManagerTest : public ::testing::Test {
protected:
    explicit NotificationManagerTest(const char* reminders = kAllReminders) {
        MemoryFileStore content = SmallContent();
        content.files["catalogues/notifications.json"] = reminders;
        if (Engine::System::Status s = ContentCatalogues::LoadAll(content); !s) throw std::runtime_error(s.error());
    }

    // Makes the manager at the local time now and runs its first frames.
    NotificationManager* Launch(LocalDateTime now) {
        localClock.Set(now);
        auto* manager = Engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
        world.Frame();
        world.Frame();
        return manager;
    }

    // The pending reminders as "day:hour,hour day:hour" in the order they were scheduled,
    // checking on the way that each is on the hour in the launch month.
    std::string Plan(int year, int month) const {
        std::string text;
        int lastDay = 0;
        for (const Engine::System::LocalNotification& n : notifications.pending) {
            const LocalDateTime& t = n.deliveryTime;
            EXPECT_EQ(t.year, year);
            EXPECT_EQ(t.month, month);
            EXPECT_EQ(t.minute, 0);
            EXPECT_EQ(t.second, 0);
            if (t.day != lastDay) text += std::string(text.empty() ? "" : " ") + std::to_string(t.day) + ":";
            else text += ",";
            text += std::to_string(t.hour);
            lastDay = t.day;
        }
        return text;
    }

    CoreTestScene world;
    Engine::System::MemorySettingsStore store;
    Engine::ScopedService<Engine::System::ISettingsStore> storeService{&store};
    Engine::System::FakeLocalNotifications notifications;
    Engine::ScopedService<Engine::System::ILocalNotifications> notificationService{&notifications};
    Engine::System::ManualLocalClock localClock;
    Engine::ScopedService<Engine::System::ILocalClock> clockService{&localClock};
};

TEST_F(NotificationManagerTest, FirstLaunchOnAWednesdayMorningPlansTheRestOfTheMonth) {
    // 10 June 2026 is a Wednesday.
    Launch(LocalDateTime::Of(2026, 6, 10, 9, 0, 0));
    EXPECT_EQ(Plan(2026, 6),
              "10:12,21 11:12,21 12:12,21 13:11,15,19,22 14:11,15,19,22 15:12,21 16:12,21 17:12,21 18:12,21 "
              "19:12,21 20:11,15,19,22 21:11,15,19,22 22:12,21 23:12,21 24:12,21 25:12,21 26:12,21 "
              "27:11,15,19,22 28:11,15,19,22 29:12,21 30:12,21");
    EXPECT_EQ(store.GetInt("monthNoti"), 6);
    EXPECT_EQ(store.GetInt("YeahNoti"), 2026);
    // The channels once, before everything pending is cancelled and the plan is made.
    ASSERT_GE(notifications.calls.size(), 3u);
    EXPECT_EQ(notifications.calls[0], "channels 6");
    EXPECT_EQ(notifications.calls[1], "cancel-all");
    EXPECT_EQ(notifications.channels[0], (Engine::System::NotificationChannel{"noon", "Noon", "At noon"}));

    // Each reminder carries the app's name and its kind's text, channel and icons.
    const Engine::System::LocalNotification& noon = notifications.pending[0];
    EXPECT_EQ(noon.title, "Nocturo");
    EXPECT_EQ(noon.body, "Lunch call!");
    EXPECT_EQ(noon.group, "noon");
    EXPECT_EQ(noon.smallIcon, "bell");
    EXPECT_EQ(noon.largeIcon, "bell_big");
    EXPECT_FALSE(noon.badgeNumber.has_value());
    const Engine::System::LocalNotification& saturdayMorning = notifications.pending[6];
    EXPECT_EQ(saturdayMorning.deliveryTime, LocalDateTime::Of(2026, 6, 13, 11, 0, 0));
    EXPECT_EQ(saturdayMorning.body, "Weekend at eleven");
    EXPECT_EQ(saturdayMorning.group, "default_channel") << "an entry without a channel uses the default one";
}

TEST_F(NotificationManagerTest, AnAfternoonLaunchSkipsTheHoursAlreadyGone) {
    Launch(LocalDateTime::Of(2026, 6, 10, 16, 5, 30));
    // Today only the evening; later weekdays both; every weekend day only what is after
    // four o'clock, as the hour of planning filters all of the month's weekends.
    EXPECT_EQ(Plan(2026, 6),
              "10:21 11:12,21 12:12,21 13:19,22 14:19,22 15:12,21 16:12,21 17:12,21 18:12,21 19:12,21 "
              "20:19,22 21:19,22 22:12,21 23:12,21 24:12,21 25:12,21 26:12,21 27:19,22 28:19,22 29:12,21 30:12,21");
}

TEST_F(NotificationManagerTest, TheLastDayASaturdayLateAtNightPlansNothingButMarksTheMonth) {
    // 31 January 2026 is a Saturday.
    Launch(LocalDateTime::Of(2026, 1, 31, 22, 30));
    EXPECT_TRUE(notifications.pending.empty());
    EXPECT_EQ(notifications.calls.back(), "cancel-all");
    EXPECT_EQ(store.GetInt("monthNoti"), 1);
    EXPECT_EQ(store.GetInt("YeahNoti"), 2026);
}

TEST_F(NotificationManagerTest, OnlyTheFirstLaunchOfAMonthPlans) {
    struct Case {
        int storedMonth, storedYear;
        LocalDateTime now;
        bool plans;
    };
    const Case cases[] = {
        {0, 0, LocalDateTime::Of(2026, 6, 10, 9), true},      // never planned
        {12, 2025, LocalDateTime::Of(2026, 1, 5, 9), true},   // January after December
        {6, 2026, LocalDateTime::Of(2026, 6, 20, 9), false},  // planned this month already
        {5, 2026, LocalDateTime::Of(2026, 6, 1, 0), true},    // a new month
        {0, 2026, LocalDateTime::Of(2026, 1, 2, 9), true},    // month 0 is below every month
        {7, 2026, LocalDateTime::Of(2026, 6, 2, 9), false},   // a later month (the clock went back)
        {1, 2027, LocalDateTime::Of(2026, 12, 2, 9), false},  // a later year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToIsoString() + " after " + std::to_string(c.storedMonth) + "/" +
                     std::to_string(c.storedYear));
        store.SetInt("monthNoti", c.storedMonth);
        store.SetInt("YeahNoti", c.storedYear);
        notifications.calls.clear();
        notifications.pending.clear();
        NotificationManager::instance = nullptr;
        NotificationManager* manager = Launch(c.now);
        EXPECT_EQ(!notifications.pending.empty(), c.plans);
        EXPECT_EQ(std::count(notifications.calls.begin(), notifications.calls.end(), "cancel-all"), c.plans ? 1 : 0);
        EXPECT_EQ(store.GetInt("monthNoti"), c.plans ? c.now.month : c.storedMonth);
        EXPECT_EQ(store.GetInt("YeahNoti"), c.plans ? c.now.year : c.storedYear);
        Engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(NotificationManagerTest, DaysAreCountedOnTheCalendarAcrossTheLeapDay) {
    // Monday 28 February 2028 at 10:41:07.250: the 28th at noon and nine, the 29th (Tuesday)
    // the same, and nothing in March. The time of day is replaced, its milliseconds stay.
    NotificationManager* manager = Launch(LocalDateTime::Of(2028, 2, 28, 10, 41, 7, 250));
    ASSERT_EQ(notifications.pending.size(), 4u);
    EXPECT_EQ(notifications.pending[0].deliveryTime, LocalDateTime::Of(2028, 2, 28, 12, 0, 0, 250));
    EXPECT_EQ(notifications.pending[3].deliveryTime, LocalDateTime::Of(2028, 2, 29, 21, 0, 0, 250));

    EXPECT_EQ(Plan(2028, 2), "28:12,21 29:12,21");

    // A month on from the 31st of January is the last day of February, at the hour asked.
    NotificationManager::instance = nullptr;
    Engine::DestroyImmediate(manager->gameObject());
    manager = Launch(LocalDateTime::Of(2026, 1, 31, 9, 30, 15));
    manager->dateValue = LocalDateTime::Of(2026, 1, 31);
    EXPECT_EQ(manager->FireTime(12, true), LocalDateTime::Of(2026, 2, 28, 12));
    // The last evening of the year, and nothing of the next one.
    NotificationManager::instance = nullptr;
    Engine::DestroyImmediate(manager->gameObject());
    store.SetInt("monthNoti", 0);
    store.SetInt("YeahNoti", 0);
    notifications.pending.clear();
    Launch(LocalDateTime::Of(2026, 12, 31, 13, 0));
    EXPECT_EQ(Plan(2026, 12), "31:21");
}

TEST_F(NotificationManagerTest, TheHoursComeFromOneTable) {
    NotificationManager manager;
    EXPECT_EQ(manager.target12am, ReminderHourOf(NotiType::DAILY_12_AM));
    EXPECT_EQ(manager.target9pm, ReminderHourOf(NotiType::DAILY_9_PM));
    using List = std::vector<NotiDataConfig>;
    EXPECT_EQ(NotificationManager::WeekendRemindersAfter(10), (List{{NotiType::WEEKEND_11AM, 11},
                                                                    {NotiType::WEEKEND_15PM, 15},
                                                                    {NotiType::WEEKEND_19PM, 19},
                                                                    {NotiType::WEEKEND_22PM, 22}}));
    EXPECT_EQ(NotificationManager::WeekendRemindersAfter(11),
              (List{{NotiType::WEEKEND_15PM, 15}, {NotiType::WEEKEND_19PM, 19}, {NotiType::WEEKEND_22PM, 22}}));
    EXPECT_EQ(NotificationManager::WeekendRemindersAfter(18),
              (List{{NotiType::WEEKEND_19PM, 19}, {NotiType::WEEKEND_22PM, 22}}));
    EXPECT_EQ(NotificationManager::WeekendRemindersAfter(21), (List{{NotiType::WEEKEND_22PM, 22}}));
    EXPECT_TRUE(NotificationManager::WeekendRemindersAfter(22).empty());
}

TEST_F(NotificationManagerTest, ASecondManagerRemovesItselfAndATapOnAReminderClearsTheTray) {
    notifications.openedFromNotification = true;
    NotificationManager* first = Launch(LocalDateTime::Of(2026, 6, 10, 9));
    EXPECT_EQ(NotificationManager::instance.Get(), first);
    EXPECT_EQ(std::count(notifications.calls.begin(), notifications.calls.end(), "remove-displayed"), 1);

    const size_t calls = notifications.calls.size();
    auto* second = Engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    Engine::Ref<NotificationManager> secondRef(second);
    world.Frame();
    world.Frame();
    EXPECT_FALSE(secondRef) << "destroyed with its object";
    EXPECT_EQ(NotificationManager::instance.Get(), first);
    EXPECT_EQ(notifications.calls.size(), calls) << "the second one registered and planned nothing";
}

class NotificationTextsTest : public NotificationManagerTest {
protected:
    // No text for the weekend's seven o'clock.
    NotificationTextsTest()
        : NotificationManagerTest(R"({"dataList": [
  {"channelID": "noon", "content": "Lunch call!", "notiType": 1},
  {"channelID": "evening", "content": "Bedtime call!", "notiType": 2},
  {"channelID": "weekend", "content": "Weekend at eleven", "notiType": 8},
  {"channelID": "weekend", "content": "Weekend at three", "notiType": 9},
  {"channelID": "weekend", "content": "Weekend at ten", "notiType": 11}]})") {}
};

TEST_F(NotificationTextsTest, AKindWithoutATextIsSkippedAndTheRestArePlanned) {
    world.log->Clear();                         // the chat scripts' import lines
    Launch(LocalDateTime::Of(2026, 6, 26, 9));  // Friday 26 June
    EXPECT_EQ(Plan(2026, 6), "26:12,21 27:11,15,22 28:11,15,22 29:12,21 30:12,21");
    for (const Engine::LogEntry& entry : world.log->Entries())
        EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.message;
}

TEST_F(NotificationTextsTest, AServiceThatCannotMakeANotificationSchedulesNothingButTheMonthIsDone) {
    notifications.createFails = true;
    Launch(LocalDateTime::Of(2026, 6, 26, 9));
    EXPECT_TRUE(notifications.pending.empty());
    EXPECT_EQ(store.GetInt("monthNoti"), 6);
}

}  // namespace
