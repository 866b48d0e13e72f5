// The notification schedule kept in the data folder: any file content is read, or kept aside
// under another name with an empty schedule in its place; either way the schedule can be
// written and read back. Delivery times are local date-time texts, read on their own too.

#include <memory>

#include "FuzzCheck.h"
#include "core/MemoryFileStore.h"
#include "platform/backend/desktop/services/DesktopLocalNotifications.h"
#include "platform/engine/Log.h"
#include "platform/testing/services/ManualLocalClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::Result<Engine::LocalDateTime> time = Engine::LocalDateTime::Parse(text);
    if (time) {
        FUZZ_CHECK(time->IsValid());
        FUZZ_CHECK(Engine::LocalDateTime::Parse(time->ToIsoString()).value() == time.value());
    }

    MemoryFileStore files;
    files.files[Engine::DesktopLocalNotifications::kFileName] = std::string(text);
    Engine::ManualLocalClock clock;
    {
        Engine::DesktopLocalNotifications notifications(files, clock, [](const Engine::LocalNotification&) {});
        notifications.Poll();
        FUZZ_CHECK(notifications.Flush());
    }
    Engine::DesktopLocalNotifications reread(files, clock, [](const Engine::LocalNotification&) {});
    FUZZ_CHECK(!files.Exists("notifications.broken-2.json"));
    return 0;
}
