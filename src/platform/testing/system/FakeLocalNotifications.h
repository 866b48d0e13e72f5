/*
 * Schedule stores a copy under a new id in pending, and the cancel calls take entries out again,
 * so pending shows what is still scheduled while calls keeps the whole history. No notification is
 * ever delivered from here. The two public flags are inputs that the test sets to steer
 * CreateNotification and OpenedFromNotification.
 */
#pragma once
// Local notifications for tests: keeps what was registered and scheduled, and every call in
// order as text ("channels 3", "schedule 1", "cancel-all", "cancel 4", "remove-displayed").

#include <string>
#include <vector>

#include "platform/system/ILocalNotifications.h"

namespace Engine::System {

class FakeLocalNotifications : public ILocalNotifications {
public:
    void RegisterChannels(const std::vector<NotificationChannel>& list) override {
        // Channels add up without a check for duplicates, while the logged number is that of this
        // call: lists of 2 and 1 log "channels 2" and "channels 1" and leave three entries.
        channels.insert(channels.end(), list.begin(), list.end());
        calls.push_back("channels " + std::to_string(list.size()));
    }
    std::optional<LocalNotification> CreateNotification() override {
        if (createFails) return std::nullopt;
        return LocalNotification{};
    }
    Result<int> Schedule(const LocalNotification& notification) override {
        LocalNotification scheduled = notification;
        // Replaces whatever id the caller filled in. Ids are not reused, even after CancelAll: two
        // schedules, a cancel-all and another schedule give id 3.
        scheduled.id = nextId_++;
        pending.push_back(scheduled);
        calls.push_back("schedule " + std::to_string(scheduled.id));
        return Result<int>::Ok(scheduled.id);
    }
    void CancelAll() override {
        pending.clear();
        calls.push_back("cancel-all");
    }
    void Cancel(int id) override {
        // An unknown id removes nothing, but the call is still logged.
        std::erase_if(pending, [id](const LocalNotification& n) { return n.id == id; });
        calls.push_back("cancel " + std::to_string(id));
    }
    bool OpenedFromNotification() const override { return openedFromNotification; }
    void RemoveDisplayed() override { calls.push_back("remove-displayed"); }

    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    std::vector<std::string> calls;
    bool createFails = false;
    bool openedFromNotification = false;

private:
    int nextId_ = 1;
};

}  // namespace Engine::System
