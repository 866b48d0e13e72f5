#pragma once
// Plans the app's reminders itself, once per calendar month: at the first launch of a month
// it cancels every pending reminder and schedules the rest of that month, the weekday hours
// on Monday to Friday and the weekend hours on Saturday and Sunday (ReminderHours.h), each
// only when its hour is still ahead. The texts, channels and icons come from the notification
// catalogue; the month and year of the last plan are kept in the settings store. Made by the
// first scene and kept across scene changes; a second one removes itself.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/NotificationConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/system/ILocalNotifications.h"
#include "platform/system/LocalDateTime.h"
#include "services/NotiDataConfig.h"

class NotificationManager : public Engine::Component {
    ENGINE_TYPE("NotificationManager")
public:
    static constexpr const char* kMonthKey = "monthNoti";
    static constexpr const char* kYearKey = "YeahNoti";

    // --- Wired by the scene (the service and the loaded catalogue when left unset).
    NotificationConfig* data = nullptr;
    std::vector<std::string> contents;  // authored; the schedule does not use them
    Engine::System::ILocalNotifications* manager = nullptr;

    // --- State.
    bool isInited = false;  // the channels were registered
    // The channel of an entry whose own is empty.
    std::string channelId = "default_channel";
    int32_t monthNoti = 0;
    int32_t yearNoti = 0;
    int32_t target12am;  // the weekday hours, from the table
    int32_t target9pm;
    // The local date when the component was made.
    int32_t currentDay = 0;
    int32_t currentMonth = 0;
    int32_t currentYear = 0;
    // The day being planned.
    Engine::System::LocalDateTime dateValue;

    static inline Engine::Ref<NotificationManager> instance;

    NotificationManager();

    // Registers the channels when not yet done, then plans the rest of the month.
    void ScheduleNotification();
    void SendNotification(NotiType notiType, Engine::System::LocalDateTime fireTime);
    void SendNotification(const std::string& title, const std::string& body, Engine::System::LocalDateTime deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    // A noon reminder of type12 (none when it is NONE) and an evening one of type9 on the day
    // being planned.
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
    // The day being planned at hourTarget:00:00 (a month later when isNexMonth), reached on
    // the calendar from the current local time: days are calendar days, never 24-hour steps.
    Engine::System::LocalDateTime FireTime(int32_t hourTarget, bool isNexMonth) const;
    static bool CheckWeekend(const Engine::System::LocalDateTime& date) { return date.IsWeekend(); }
    void ScheduleNotiSaveData();
    void CancelPendingNotificationItem(int itemToCancel);

    // The weekend reminders still ahead of the hour, in the order of the day.
    static std::vector<NotiDataConfig> WeekendRemindersAfter(int hour);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnInitChannelNoti();
    Engine::IEnumerator I_OnInit();
    Engine::IEnumerator NotificationSchedule();
    Engine::System::LocalDateTime LocalNow() const;
};
