#pragma once
// Notifications the app schedules on the device for later, in channels it registers.

#include <optional>
#include <string>
#include <vector>

#include "platform/system/LocalDateTime.h"
#include "platform/system/Result.h"

namespace Engine::System {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool operator==(const NotificationChannel&) const = default;
};

struct LocalNotification {
    int id = 0;  // given by Schedule
    std::string title;
    std::string body;
    std::string group;  // the channel id
    LocalDateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
    bool operator==(const LocalNotification&) const = default;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannels(const std::vector<NotificationChannel>& channels) = 0;
    // A blank notification to fill in, or none when the service cannot make one.
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    // Schedules it for its delivery time; the id it got.
    virtual Result<int> Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual void Cancel(int id) = 0;
    // Whether this run of the app was started by tapping one of its notifications.
    virtual bool OpenedFromNotification() const = 0;
    // Clears the notifications shown in the system tray.
    virtual void RemoveDisplayed() = 0;
};

}  // namespace Engine::System
