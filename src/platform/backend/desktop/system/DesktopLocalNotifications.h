#pragma once
// Local notifications on the desktop. The schedule (channels, pending and shown notifications)
// is kept in a file of the data folder, so it outlives the run as the phone's would; while the
// app runs, each notification whose time has come is shown (through the presenter) and moves
// to the shown list. Notifications that fell due while the app was closed show at the next
// start.

#include <functional>
#include <string>
#include <vector>

#include "platform/system/IFileStore.h"
#include "platform/system/ILocalClock.h"
#include "platform/system/ILocalNotifications.h"

namespace Engine::System {

class DesktopLocalNotifications : public ILocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";
    using Presenter = std::function<void(const LocalNotification&)>;

    // Reads the schedule; an unreadable file is logged, kept under another name and replaced
    // by an empty schedule.
    DesktopLocalNotifications(IFileStore& files, const ILocalClock& clock, Presenter presenter,
                              bool openedFromNotification = false);
    // Writes what is still unwritten.
    ~DesktopLocalNotifications() override;

    void RegisterChannels(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    Result<int> Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    void Cancel(int id) override;
    bool OpenedFromNotification() const override { return openedFromNotification_; }
    void RemoveDisplayed() override;

    // Main thread, once a frame: shows what is due, then writes the schedule if it changed
    // (once a frame, not once a call: a month of reminders is scheduled in one go).
    void Poll();
    Status Flush();

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Pending ones in delivery order.
    const std::vector<LocalNotification>& Pending() const { return pending_; }
    const std::vector<LocalNotification>& Displayed() const { return displayed_; }

private:
    void Load();

    IFileStore& files_;
    const ILocalClock& clock_;
    Presenter presenter_;
    bool openedFromNotification_;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> displayed_;
    bool dirty_ = false;
    bool writeFailing_ = false;
};

}  // namespace Engine::System
