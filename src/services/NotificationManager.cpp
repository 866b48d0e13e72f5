/*
 * Plans the rest of the current month's reminders in one pass and remembers the month, so later
 * starts in that month leave the plan alone. Awake records today's date, Start registers the
 * channels and launches the check of the stored month, and a new month leads to
 * NotificationSchedule. That coroutine walks the remaining days, chooses reminders by weekday and
 * hour, and sends each through FireTime and SendNotification. The walk passes its current day to
 * FireTime through the member dateValue.
 */
#include "services/NotificationManager.h"

#include <exception>

#include "core/assets/ContentCatalogues.h"
#include "core/assets/SettingsAccess.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/system/ILocalClock.h"
#include "services/AppIdentity.h"
#include "services/ReminderHours.h"

NotificationManager::NotificationManager()
    : target12am(ReminderHourOf(NotiType::DAILY_12_AM)), target9pm(ReminderHourOf(NotiType::DAILY_9_PM)) {}

Engine::System::LocalDateTime NotificationManager::LocalNow() const {
    return Engine::Service<Engine::System::ILocalClock>::Get().Now();
}

void NotificationManager::Awake() {
    const Engine::System::LocalDateTime now = LocalNow();
    currentDay = now.day;
    currentMonth = now.month;
    currentYear = now.year;
    // Only empty members are filled, so a catalogue or notification service set before Awake is
    // kept.
    if (!data) data = ContentCatalogues::Notifications();
    if (!manager) manager = Engine::Service<Engine::System::ILocalNotifications>::TryGet();
}

void NotificationManager::Start() {
    if (instance && instance.Get() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = this;
    Engine::DontDestroyOnLoad(gameObject());
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(I_OnInit());
}

void NotificationManager::OnInitChannelNoti() {
    // Without a notification service isInited stays false, so ScheduleNotification tries the
    // registration again later.
    if (!manager) return;
    std::vector<Engine::System::NotificationChannel> channels;
    if (data)
        for (const NotificationConfig::NotiData& entry : data->dataList)
            channels.push_back({entry.channelID, entry.channelName, entry.channelDes});
    manager->RegisterChannels(channels);
    isInited = true;
}

Engine::IEnumerator NotificationManager::I_OnInit() {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    monthNoti = store.GetInt(kMonthKey, 0);
    yearNoti = store.GetInt(kYearKey, 0);
    // Plans when nothing is stored or the stored month lies in the past. Stored 12 and 2024 in
    // January 2025 passes by the year, stored 3 and 2025 in April 2025 by the month, and a second
    // start in April does nothing. A stored month later than the current one, as after the clock
    // is set back, also leaves the plan as it is.
    if ((monthNoti == 0 && yearNoti == 0) || yearNoti < currentYear ||
        (yearNoti == currentYear && monthNoti < currentMonth))
        ScheduleNotification();
    if (manager && manager->OpenedFromNotification()) manager->RemoveDisplayed();
    co_return;
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) OnInitChannelNoti();
    StartCoroutine(NotificationSchedule());
}

Engine::IEnumerator NotificationManager::NotificationSchedule() {
    // Clears the earlier plan first; otherwise planning again would add a second copy of reminders
    // still pending.
    if (manager) manager->CancelAll();
    const int h = LocalNow().hour;
    monthNoti = currentMonth;
    yearNoti = currentYear;
    ScheduleNotiSaveData();
    const int lastDay = Engine::System::LocalDateTime::DaysInMonth(currentYear, currentMonth);
    for (int d = currentDay; d <= lastDay; ++d) {
        // Must be set before the calls below, because FireTime takes the target day from this
        // member and not from an argument.
        dateValue = Engine::System::LocalDateTime::Of(currentYear, currentMonth, d);
        const bool weekend = CheckWeekend(dateValue);
        const bool today = d == currentDay;
        if (weekend) {
            // Every weekend day keeps only the hours still ahead of the hour of planning.
            SetUpNotiWeekend(WeekendRemindersAfter(h), false);
        } else if (!today || h < target12am) {
            // A later weekday gets both reminders whatever the hour is now. Today gets both before
            // target12am, only the second from then until target9pm, and none afterwards. The
            // comparisons are strict because reminders fire at the start of their hour, which has
            // already come once h equals the target.
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        } else if (h < target9pm) {
            SetUpNoti12amAnd9pm(NotiType::NONE, NotiType::DAILY_9_PM, false);
        }
    }
    co_await Engine::NextFrame();
}

std::vector<NotiDataConfig> NotificationManager::WeekendRemindersAfter(int hour) {
    std::vector<NotiDataConfig> list;
    // An hour equal to the current one is left out, since its start has already come.
    for (const ReminderHour& row : kReminderHours)
        if (row.weekend && row.hour > hour) list.emplace_back(row.type, row.hour);
    return list;
}

void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    // NONE drops the first reminder, which is how today is planned once that hour has come; the
    // second is sent regardless.
    if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth) {
    for (const NotiDataConfig& entry : listData) SendNotification(entry.type, FireTime(entry.time, isNexMonth));
}

// Moves the present moment to the target day and hour by differences. With currentDay 10, now
// 14:25:30 on the 10th, dateValue on the 12th and target 21, it adds 2 days and 7 hours, then
// takes off 25 minutes and 30 seconds: the 12th at 21:00:00. A target below the current hour gives
// a negative step, so 12 would add -2 hours. The day count assumes that now still falls on
// currentDay.
Engine::System::LocalDateTime NotificationManager::FireTime(int32_t hourTarget, bool isNexMonth) const {
    const Engine::System::LocalDateTime now = LocalNow();
    Engine::System::LocalDateTime time = now;
    if (isNexMonth) time = time.AddMonths(1);
    time = time.AddDays(dateValue.day - currentDay);
    // On the wall clock of that day: a daylight-saving change in between moves nothing.
    return time.AddHours(hourTarget - now.hour).AddMinutes(-now.minute).AddSeconds(-now.second);
}

void NotificationManager::SendNotification(NotiType notiType, Engine::System::LocalDateTime fireTime) {
    // Caught for each reminder, so one that throws does not stop the loop that plans the remaining
    // days. A type without a catalogue entry is skipped without a log line.
    try {
        const NotificationConfig::NotiData* entry = data ? data->FindByType(notiType) : nullptr;
        if (!entry) return;
        SendNotification(AppIdentity::kProductName, entry->content, fireTime, std::nullopt, false, entry->channelID,
                         entry->smallIconName, entry->largeIconName);
    } catch (const std::exception& error) {
        Engine::Log::Error("[Exception]{0}", error.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           Engine::System::LocalDateTime deliveryTime, std::optional<int> badgeNumber,
                                           bool, const std::string& channel, const std::string& smallIcon,
                                           const std::string& largeIcon) {
    if (!manager) return;
    std::optional<Engine::System::LocalNotification> notification = manager->CreateNotification();
    if (!notification) return;
    notification->title = title;
    notification->body = body;
    // An entry without a channel falls back to the component's own channelId.
    notification->group = channel.empty() ? channelId : channel;
    notification->deliveryTime = deliveryTime;
    notification->smallIcon = smallIcon;
    notification->largeIcon = largeIcon;
    if (badgeNumber) notification->badgeNumber = badgeNumber;
    // A refused reminder comes back as a failed result, not an exception, so it is logged here and
    // planning goes on.
    if (Engine::System::Result<int> scheduled = manager->Schedule(*notification); !scheduled)
        Engine::Log::Error("Reminder for {0} not scheduled: {1}", deliveryTime.ToIsoString(), scheduled.error());
}

void NotificationManager::ScheduleNotiSaveData() {
    Engine::System::ISettingsStore& store = SettingsAccess::Store();
    // Runs before any reminder is created, so a single failed reminder does not cause the whole
    // month to be planned again at the next start.
    store.SetInt(kMonthKey, monthNoti);
    store.SetInt(kYearKey, yearNoti);
}

void NotificationManager::CancelPendingNotificationItem(int itemToCancel) {
    if (manager) manager->Cancel(itemToCancel);
}
