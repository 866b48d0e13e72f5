// The small desktop services: reachability, the opener and what goes through it, the vibrator.
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/backend/desktop/system/DesktopIntents.h"
#include "platform/backend/desktop/system/DesktopShareSheet.h"
#include "platform/backend/desktop/system/DesktopVibrator.h"
#include "platform/backend/desktop/system/LinuxReachability.h"
#include "platform/backend/desktop/system/SystemLocalClock.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>

using namespace Engine;
using namespace Engine::System;

namespace {

TEST(LinuxReachability, ClassifiesTheInterfacesThatCarryTraffic) {
    using R = NetworkReachability;
    // The flags after the name are, in order: up, has carrier, is loopback, has an address.
    NetworkInterfaceInfo lo{"lo", true, true, true, true};
    NetworkInterfaceInfo wifi{"wlp2s0", true, true, false, true};
    // The flags equal those of the wifi entry, so the name alone has to tell a modem from a local
    // network.
    NetworkInterfaceInfo modem{"wwan0", true, true, false, true};
    NetworkInterfaceInfo cableOut{"enp3s0", true, false, false, true};  // up but no carrier
    NetworkInterfaceInfo noAddress{"eth0", true, true, false, false};
    struct Case {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        R want;
    } cases[] = {
        {"nothing", {}, R::NotReachable},
        {"loopback only", {lo}, R::NotReachable},
        {"cable unplugged and no address", {lo, cableOut, noAddress}, R::NotReachable},
        {"wifi", {lo, wifi}, R::ReachableViaLocalAreaNetwork},
        {"modem only", {lo, modem}, R::ReachableViaCarrierDataNetwork},
        {"a local network wins over the modem", {modem, wifi}, R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) EXPECT_EQ(LinuxReachability::Classify(c.interfaces), c.want) << c.what;

    // This machine always has its loopback interface; it never counts.
    bool sawLoopback = false;
    for (const auto& info : LinuxReachability::ReadInterfaces()) sawLoopback = sawLoopback || info.loopback;
    EXPECT_TRUE(sawLoopback);

    // A forced state replaces whatever this machine's real network would answer, so these checks
    // do not depend on it.
    LinuxReachability reachability;
    reachability.SetOverride(R::NotReachable);
    EXPECT_FALSE(reachability.IsReachable());
    reachability.SetOverride(R::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(reachability.InternetReachability(), R::ReachableViaCarrierDataNetwork);
}

// Screens ask every frame; the interfaces are read at most every quarter second of the clock,
// and a forced state holds from the next question on.
TEST(LinuxReachability, ReadsTheInterfacesAtMostAFewTimesASecond) {
    using R = NetworkReachability;
    ManualClock clock;
    int reads = 0;
    bool wifiUp = true;
    // The reader captures by reference: it counts its own calls, and a later change of wifiUp
    // appears at the next read.
    LinuxReachability reachability(&clock, [&] {
        ++reads;
        return std::vector<NetworkInterfaceInfo>{{"wlan0", wifiUp, wifiUp, false, true}};
    });
    // Sixty frames of 1/60 s make one second. With a refresh each quarter second the reads fall
    // near frames 0, 15, 30 and 45, which is four; the bounds of 3 and 5 leave room for rounding
    // in the added fractions.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_TRUE(reachability.IsReachable());
        clock.Advance(1.0 / 60);
    }
    EXPECT_GE(reads, 3);
    EXPECT_LE(reads, 5) << "one second of frames reads the interfaces about four times";
    wifiUp = false;
    // A full refresh period makes the remembered answer stale, so the next question has to read
    // the interfaces again.
    clock.Advance(LinuxReachability::kRefreshSeconds);
    EXPECT_FALSE(reachability.IsReachable()) << "a change shows within the refresh time";
    reachability.SetOverride(R::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(reachability.InternetReachability(), R::ReachableViaLocalAreaNetwork) << "forced at once";
    // An empty override returns control to the interfaces. Since wifiUp is still false, the answer
    // must change back from reachable to not reachable.
    reachability.SetOverride(std::nullopt);
    clock.Advance(LinuxReachability::kRefreshSeconds);
    EXPECT_FALSE(reachability.IsReachable());
}

// Records what would have been started instead of starting it.
struct Launches {
    // One entry per launch, holding the program name followed by its arguments.
    std::vector<std::vector<std::string>> started;
    // The returned opener keeps a pointer to this object, so the tests declare Launches before the
    // service that uses it and it is destroyed after it.
    DesktopOpener Opener() {
        return DesktopOpener([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return Status::Ok();
        });
    }
};

TEST(DesktopIntents, OpensWebAddressesAndTheStorePageAsOneArgumentEach) {
    Launches launches;
    // The second argument is the command that opens the Wi-Fi settings; the next test passes an
    // empty one to get the error instead.
    DesktopIntents intents(launches.Opener(), {"nm-connection-editor"});
    EXPECT_TRUE(intents.OpenUrl("https://example.com/privacy?a=1&b=2"));
    EXPECT_TRUE(intents.OpenStoreWebPage("com.nocturo.prank"));
    EXPECT_TRUE(intents.OpenStoreApp("com.nocturo.prank"));  // no store app here: the web page
    EXPECT_TRUE(intents.OpenWifiSettings());
    using Argv = std::vector<std::string>;
    ASSERT_EQ(launches.started.size(), 4u);
    // The address stays whole in one argument, including the & that a shell would treat as the end
    // of a command.
    EXPECT_EQ(launches.started[0], (Argv{"xdg-open", "https://example.com/privacy?a=1&b=2"}));
    EXPECT_EQ(launches.started[1],
              (Argv{"xdg-open", "https://play.google.com/store/apps/details?id=com.nocturo.prank"}));
    EXPECT_EQ(launches.started[2], launches.started[1]);
    EXPECT_EQ(launches.started[3], Argv{"nm-connection-editor"});
}

TEST(DesktopIntents, RefusesWhatTheOpenerShouldNotRun) {
    Launches launches;
    DesktopIntents intents(launches.Opener(), {});
    // Refused are schemes other than web ones, a bare program path, something the opener would
    // take for an option, an address with a line break, local files and the empty string.
    for (const char* url : {"javascript:alert(1)", "/usr/bin/xterm", "--help", "https://example.com/\nrm",
                            "ssh://host/", "file://relative", "file:///etc/passwd", "file:///home/x/run.desktop", ""})
        EXPECT_FALSE(intents.OpenUrl(url)) << url;
    // Pasted into the store address, this text would add a second id parameter, so a package name
    // containing & is turned down.
    EXPECT_FALSE(intents.OpenStoreWebPage("com.nocturo&id=other.app"));
    Status wifi = intents.OpenWifiSettings();
    EXPECT_FALSE(wifi);
    EXPECT_NE(wifi.error().find("Wi-Fi"), std::string::npos);
    EXPECT_TRUE(launches.started.empty());
}

TEST(DesktopOpener, ReportsAProgramThatCannotStart) {
    // The failure must come back to the caller as a status that names the program, even though the
    // start itself happens in another process.
    Status started = DesktopOpener::Spawn({"/nonexistent/nocturo-opener"});
    EXPECT_FALSE(started);
    EXPECT_NE(started.error().find("nocturo-opener"), std::string::npos);
}

TEST(DesktopOpener, AStartedProgramInheritsNoDescriptorOfTheApp) {
    // A descriptor as a library might leave it: without close-on-exec.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Checks the starting condition: if the pipe already had close-on-exec set, the test would
    // pass without Spawn() doing anything about descriptors.
    ASSERT_FALSE(::fcntl(ends[0], F_GETFD) & FD_CLOEXEC);
    TempDir dir;
    const std::string answer = dir / "answer";
    // The shell looks for the pipe's number among its own descriptors, $$ being its process id. It
    // writes to a .part file and renames it, so once the answer file exists its content is
    // complete and the wait loop cannot read half of it.
    const std::string script = "if [ -e /proc/$$/fd/" + std::to_string(ends[0]) +
                               " ]; then echo inherited; else echo closed; fi > '" + answer + ".part' && mv '" +
                               answer + ".part' '" + answer + "'";
    ASSERT_TRUE(DesktopOpener::Spawn({"sh", "-c", script}));
    // A real program runs at its own pace: wait for its answer, within bounds.
    for (int i = 0; i < 1000 && !std::filesystem::exists(answer); ++i) ::usleep(10000);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(TempDir::ReadAll(answer), "closed\n");
}

TEST(DesktopShareSheet, ShowsTheFolderOfAnExistingFile) {
    TempDir dir;
    TempDir::WriteAll(dir / "video_1.mp4", "mp4");
    Launches launches;
    DesktopShareSheet share(launches.Opener());
    // The arguments are the list of files, the subject and the text. What gets opened is the
    // folder holding the file, not the file itself.
    EXPECT_TRUE(share.Share({{dir / "video_1.mp4"}, "Zar azu Rerora", ""}));
    ASSERT_EQ(launches.started.size(), 1u);
    EXPECT_EQ(launches.started[0], (std::vector<std::string>{"xdg-open", dir.path()}));

    // An empty list, a missing file and a relative path each fail before the opener is called, so
    // the launch count stays at one.
    EXPECT_FALSE(share.Share({{}, "subject", "text"}));
    EXPECT_FALSE(share.Share({{dir / "missing.mp4"}, "", ""}));
    EXPECT_FALSE(share.Share({{"video_1.mp4"}, "", ""}));  // relative: not a file we know
    EXPECT_EQ(launches.started.size(), 1u);
}

TEST(SystemLocalClock, ReadsTheMachinesLocalTime) {
    // Reading the C clock on both sides of the call gives bounds that hold however slowly the test
    // runs.
    time_t before = time(nullptr);
    LocalDateTime now = SystemLocalClock().Now();
    time_t after = time(nullptr);
    ASSERT_TRUE(now.IsValid()) << now.ToIsoString();
    // Within the two readings of the C library's local time (the zone offset included).
    auto local = [](time_t t) {
        tm parts{};
        localtime_r(&t, &parts);
        // The C structure counts years from 1900 and months from 0, hence the two additions. Its
        // seconds may reach 60 in a leap second, so they are capped at 59.
        return LocalDateTime::Of(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                                 std::min(parts.tm_sec, 59));
    };
    EXPECT_LE(local(before), now);
    // The C reading drops fractions of a second. If now is 10:00:05.400 and the later reading says
    // 10:00:05, the added second moves the bound to 10:00:06.
    EXPECT_LE(now, local(after).AddSeconds(1));
}

TEST(DesktopVibrator, ShakesTheFrameForTheDurationAtTheAmplitude) {
    ManualClock clock;
    DesktopVibrator vibrator(clock);
    EXPECT_FALSE(vibrator.IsVibrating());
    EXPECT_EQ(vibrator.FrameOffset().x, 0.0f);

    vibrator.Vibrate(1000);
    clock.Advance(0.01);
    EXPECT_TRUE(vibrator.IsVibrating());
    EXPECT_EQ(vibrator.Amplitude(), 128);
    Vector2 strong = vibrator.FrameOffset();
    EXPECT_TRUE(strong.x != 0 || strong.y != 0);
    // The clock is now 0.99 s into a 1000 ms vibration, so it still runs; the next 0.02 s brings
    // it to 1.01 s and past the end.
    clock.Advance(0.98);
    EXPECT_TRUE(vibrator.IsVibrating());
    clock.Advance(0.02);
    EXPECT_FALSE(vibrator.IsVibrating());

    vibrator.Vibrate(1000, 1);  // the weakest shakes less than the default
    // Sampled 0.01 s after its start, like the strong offset above, so that the amplitude is what
    // differs between the two.
    clock.Advance(0.01);
    EXPECT_EQ(vibrator.Amplitude(), 1);
    EXPECT_LT(std::abs(vibrator.FrameOffset().x), std::abs(strong.x));
    vibrator.Cancel();
    EXPECT_FALSE(vibrator.IsVibrating());
    // An amplitude above the range is cut to 255 rather than refused.
    vibrator.Vibrate(50, 999);
    EXPECT_EQ(vibrator.Amplitude(), 255);
    // The 50 ms vibration is still running because the clock has not moved, so this shows that a
    // duration of zero ends it.
    vibrator.Vibrate(0);
    EXPECT_FALSE(vibrator.IsVibrating());
}

}  // namespace
