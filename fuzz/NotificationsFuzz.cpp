// The notification schedule kept in the data folder: any file content is read, or kept aside
// under another name with an empty schedule in its place; either way the schedule can be
// written and read back. Delivery times are local date-time texts, read on their own too.

#include <memory>

#include "FuzzCheck.h"
#include "core/MemoryFileStore.h"
#include "platform/backend/desktop/system/DesktopLocalNotifications.h"
#include "platform/engine/Log.h"
#include "platform/testing/system/ManualLocalClock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::System::Result<Engine::System::LocalDateTime> time = Engine::System::LocalDateTime::Parse(text);
    if (time) {
        FUZZ_CHECK(time->IsValid());
        FUZZ_CHECK(Engine::System::LocalDateTime::Parse(time->ToIsoString()).value() == time.value());
    }

    MemoryFileStore files;
    files.files[Engine::System::DesktopLocalNotifications::kFileName] = std::string(text);
    Engine::System::ManualLocalClock clock;
    {
        Engine::System::DesktopLocalNotifications notifications(files, clock,
                                                                [](const Engine::System::LocalNotification&) {});
        notifications.Poll();
        FUZZ_CHECK(notifications.Flush());
    }
    Engine::System::DesktopLocalNotifications reread(files, clock, [](const Engine::System::LocalNotification&) {});
    FUZZ_CHECK(!files.Exists("notifications.broken-2.json"));
    return 0;
}
