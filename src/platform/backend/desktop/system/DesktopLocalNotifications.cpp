/*
 * Keeps the notification schedule in memory and mirrors it as one JSON document through the file
 * store. The constructor loads it; calls that change it edit the lists and set dirty_, and Poll()
 * moves due entries from pending_ to displayed_, hands them to the presenter and then writes once.
 * pending_ stays sorted by delivery time, so Poll() needs to look at its front alone. Nothing here
 * takes a lock, so all calls belong on one thread.
 */
#include "platform/backend/desktop/system/DesktopLocalNotifications.h"

#include <algorithm>

#include "platform/engine/Guard.h"
#include "platform/engine/Log.h"
#include "platform/system/Json.h"

namespace Engine::System {

void to_json(Json& json, const NotificationChannel& channel) {
    json = Json{{"id", channel.id}, {"name", channel.name}, {"description", channel.description}};
}

void from_json(const Json& json, NotificationChannel& channel) {
    channel.id = json.at("id").get<std::string>();
    channel.name = json.at("name").get<std::string>();
    channel.description = json.at("description").get<std::string>();
}

void to_json(Json& json, const LocalNotification& n) {
    json = Json{{"id", n.id},
                {"title", n.title},
                {"body", n.body},
                {"group", n.group},
                {"deliveryTime", n.deliveryTime.ToIsoString()},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon}};
    // The key is left out when there is no badge number, and from_json() reads a missing key as
    // none.
    if (n.badgeNumber) json["badgeNumber"] = *n.badgeNumber;
}

// at() throws on a missing key and get() on a wrong type, so one bad entry fails the whole list it
// stands in, and Load() then treats the file as unreadable.
void from_json(const Json& json, LocalNotification& n) {
    n.id = json.at("id").get<int>();
    n.title = json.at("title").get<std::string>();
    n.body = json.at("body").get<std::string>();
    n.group = json.at("group").get<std::string>();
    Result<LocalDateTime> time = LocalDateTime::Parse(json.at("deliveryTime").get<std::string>());
    // Thrown rather than returned, so that it leaves the nested list conversion and ends in the
    // same catch in Load() as the errors of the JSON library.
    if (!time) throw std::invalid_argument(time.error());
    n.deliveryTime = *time;
    n.smallIcon = json.at("smallIcon").get<std::string>();
    n.largeIcon = json.at("largeIcon").get<std::string>();
    if (json.contains("badgeNumber")) n.badgeNumber = json.at("badgeNumber").get<int>();
}

namespace {

// Stable, so notifications with the same delivery time keep the order they were scheduled in and
// are shown in that order.
void SortByDelivery(std::vector<LocalNotification>& list) {
    std::stable_sort(list.begin(), list.end(), [](const LocalNotification& a, const LocalNotification& b) {
        return a.deliveryTime < b.deliveryTime;
    });
}

}  // namespace

DesktopLocalNotifications::DesktopLocalNotifications(IFileStore& files, const ILocalClock& clock, Presenter presenter,
                                                     bool openedFromNotification)
    : files_(files), clock_(clock), presenter_(std::move(presenter)), openedFromNotification_(openedFromNotification) {
    Load();
}

DesktopLocalNotifications::~DesktopLocalNotifications() {
    if (dirty_) Flush();
}

// A missing file is a plain first start: nothing becomes dirty, so no file appears until something
// changes.
void DesktopLocalNotifications::Load() {
    if (!files_.Exists(kFileName)) return;
    Result<std::string> text = files_.Read(kFileName);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else {
        Result<Json> json = JsonText::Parse(*text);
        if (!json) {
            problem = json.error();
        } else {
            try {
                const Json& root = *json;
                // Everything is converted into locals before a member is assigned, so an exception
                // halfway leaves an empty schedule and not a mixture.
                int nextId = root.at("nextId").get<int>();
                auto channels = root.at("channels").get<std::vector<NotificationChannel>>();
                auto pending = root.at("pending").get<std::vector<LocalNotification>>();
                auto displayed = root.at("displayed").get<std::vector<LocalNotification>>();
                // Ids count from 1; a stored 0 or negative number is raised to 1.
                nextId_ = std::max(nextId, 1);
                channels_ = std::move(channels);
                pending_ = std::move(pending);
                displayed_ = std::move(displayed);
                SortByDelivery(pending_);
                return;
            } catch (const std::exception& error) {
                problem = error.what();
            }
        }
    }
    // Kept, not deleted: it may be looked at later; the app goes on with an empty schedule.
    std::string keptAs;
    // Takes the first free name from notifications.broken-1.json up to -999, so earlier kept files
    // are not overwritten.
    for (int n = 1; n < 1000 && keptAs.empty(); ++n) {
        std::string name = "notifications.broken-" + std::to_string(n) + ".json";
        if (!files_.Exists(name)) keptAs = name;
    }
    // Text that could be read but not understood is copied; the original stays in place until the
    // next Flush() writes over it.
    if (text && !keptAs.empty() && files_.Write(keptAs, *text)) {
        Log::Error("Notification schedule unreadable ({0}); kept as {1}, starting empty", problem, keptAs);
    } else if (!text && !keptAs.empty() && files_.Rename(kFileName, keptAs)) {
        // Something that is not a file (a folder) under the name: moved out of the way, so the
        // schedule can be written again.
        Log::Error("Notification schedule unreadable ({0}); moved to {1}, starting empty", problem, keptAs);
    } else {
        Log::Error("Notification schedule unreadable ({0}); starting empty", problem);
    }
    // Makes the first Poll(), or the destructor, write the empty schedule in place of the
    // unreadable one.
    dirty_ = true;
}

// dirty_ is cleared only after a successful write, so a failed one is tried again by the next
// Poll() and at the latest by the destructor.
Status DesktopLocalNotifications::Flush() {
    Json root = Json::object();
    root["nextId"] = nextId_;
    root["channels"] = channels_;
    root["pending"] = pending_;
    root["displayed"] = displayed_;
    Status written = files_.Write(kFileName, JsonText::Dump(root));
    if (written) {
        dirty_ = false;
        writeFailing_ = false;
    } else if (!writeFailing_) {
        // Retried every frame; said once until it works again.
        Log::Error("Cannot write the notification schedule: {0}", written.error());
        writeFailing_ = true;
    }
    return written;
}

// A known id is replaced in its place and a new one appended; channels that the argument does not
// name stay registered.
void DesktopLocalNotifications::RegisterChannels(const std::vector<NotificationChannel>& channels) {
    for (const NotificationChannel& channel : channels) {
        auto known = std::find_if(channels_.begin(), channels_.end(),
                                  [&](const NotificationChannel& c) { return c.id == channel.id; });
        if (known != channels_.end()) {
            *known = channel;
        } else {
            channels_.push_back(channel);
        }
    }
    dirty_ = true;
}

std::optional<LocalNotification> DesktopLocalNotifications::CreateNotification() { return LocalNotification{}; }

// The id in the argument is ignored: with nextId_ at 5 this notification gets 5 and the next one
// 6. nextId_ is saved with the schedule, so the numbering goes on after a restart. A delivery time
// already past is accepted and falls due at the next Poll().
Result<int> DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
    if (!notification.deliveryTime.IsValid())
        return Result<int>::Fail("notification has no valid delivery time: " + notification.deliveryTime.ToIsoString());
    LocalNotification scheduled = notification;
    scheduled.id = nextId_++;
    pending_.push_back(scheduled);
    SortByDelivery(pending_);
    dirty_ = true;
    return Result<int>::Ok(scheduled.id);
}

void DesktopLocalNotifications::CancelAll() {
    if (!pending_.empty()) dirty_ = true;
    pending_.clear();
}

void DesktopLocalNotifications::Cancel(int id) {
    // An unknown id changes nothing and causes no write; notifications already shown are not
    // searched.
    if (std::erase_if(pending_, [id](const LocalNotification& n) { return n.id == id; }) > 0) dirty_ = true;
}

void DesktopLocalNotifications::RemoveDisplayed() {
    if (!displayed_.empty()) dirty_ = true;
    displayed_.clear();
}

void DesktopLocalNotifications::Poll() {
    LocalDateTime now = clock_.Now();
    std::vector<LocalNotification> due;
    // Due entries leave pending_ before the first presenter call, so a presenter may schedule or
    // cancel without disturbing this loop. What it schedules for right now waits for the next
    // Poll().
    while (!pending_.empty() && pending_.front().deliveryTime <= now) {
        due.push_back(pending_.front());
        pending_.erase(pending_.begin());
    }
    for (const LocalNotification& notification : due) {
        displayed_.push_back(notification);
        dirty_ = true;
        if (presenter_) Guard("showing a notification", [&] { presenter_(notification); });
    }
    if (dirty_) Flush();
}

}  // namespace Engine::System
