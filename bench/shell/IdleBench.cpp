// What the running app costs while a person looks at it, in real time:
//   - the home screen sitting idle (the new-tab bounce running), headless and in a window on
//     a virtual display (Xvfb): share of one core, and resident memory;
//   - a running video call beside `ffmpeg -re -i clip -f null -` on the same clip.
// Each figure is the median of a few runs, the app and its reference run one after the other.
// `--app PATH` measures another build of the app; `--before PATH` also measures the home screen
// of an earlier build, in turns with this one, so that both see the same machine.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ProcessProbe.h"

namespace {

namespace fs = std::filesystem;
using ProcessProbe::Span;

constexpr int kRuns = 3;
constexpr double kSettle = 1.5;  // seconds after the flow reaches its measured step
constexpr double kSample = 8.0;  // seconds measured

std::string g_app = NOCTURO_APP;
std::string g_before;
const std::string kDir = "/tmp/nocturo-idle-bench";

// Runs the app on `flow` (whose measured step is its last `wait`) and samples it there.
Span RunApp(const std::string& flow, bool headless, const std::vector<std::string>& env = {},
            const std::string& app = g_app) {
    fs::remove_all(kDir + "/data");
    std::vector<std::string> args = {app,      "--data-dir", kDir + "/data", "--screenshot-dir", kDir + "/shots",
                                     "--flow", flow};
    if (headless) args.insert(args.begin() + 1, "--headless");
    ProcessProbe::Child child = ProcessProbe::Start(args, env);
    Span span;
    if (ProcessProbe::WaitForLine(child, "] wait " MEASURED_WAIT " s")) {
        usleep(static_cast<useconds_t>(kSettle * 1e6));
        span = ProcessProbe::SampleFor(child.pid, kSample);
    } else {
        std::fprintf(stderr, "the app never reached the measured step of %s\n", flow.c_str());
        span.wall = -1;
    }
    ProcessProbe::Stop(child);
    return span;
}

Span RunFfmpeg(const std::string& clip) {
    ProcessProbe::Child child = ProcessProbe::Start({"ffmpeg", "-nostdin", "-re", "-i", clip, "-f", "null", "-"});
    usleep(static_cast<useconds_t>(kSettle * 1e6));
    Span span = ProcessProbe::SampleFor(child.pid, kSample);
    ProcessProbe::Stop(child);
    return span;
}

// A virtual display of our own; its number, or -1.
struct VirtualDisplay {
    ProcessProbe::Child server;
    int number = -1;
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        server = ProcessProbe::Start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        close(fds[1]);
        char buffer[32] = {0};
        ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) number = std::atoi(buffer);
    }
    ~VirtualDisplay() { ProcessProbe::Stop(server); }
};

struct Figures {
    std::vector<double> share, rss;
    void Add(const Span& s) {
        share.push_back(s.share() * 100);
        rss.push_back(s.rss);
    }
};

// "median (lowest-highest)" of a figure's runs.
std::string Spread(const std::vector<double>& v, const char* format) {
    if (v.empty()) return "-";
    char buffer[96];
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::string f = std::string(format) + " (" + format + "-" + format + ")";
    std::snprintf(buffer, sizeof buffer, f.c_str(), ProcessProbe::Median(v), *lo, *hi);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--app") g_app = argv[i + 1];
        if (std::string(argv[i]) == "--before") g_before = argv[i + 1];
    }
    std::printf("app: %s, load at start %.1f\n", g_app.c_str(), ProcessProbe::LoadAverage());

    Figures headless, window, call, ffmpeg, headlessBefore, windowBefore, callBefore;
    VirtualDisplay display;
    std::vector<std::string> env;
    if (display.number >= 0) env = {"DISPLAY=:" + std::to_string(display.number)};
    else std::printf("no virtual display (Xvfb): the window is not measured\n");
    for (int run = 0; run < kRuns; ++run) {
        if (!g_before.empty()) headlessBefore.Add(RunApp(HOME_IDLE_FLOW, true, {}, g_before));
        headless.Add(RunApp(HOME_IDLE_FLOW, true));
        if (display.number >= 0) {
            if (!g_before.empty()) windowBefore.Add(RunApp(HOME_IDLE_FLOW, false, env, g_before));
            window.Add(RunApp(HOME_IDLE_FLOW, false, env));
        }
        if (!g_before.empty()) callBefore.Add(RunApp(VIDEO_CALL_FLOW, true, {}, g_before));
        call.Add(RunApp(VIDEO_CALL_FLOW, true));
        ffmpeg.Add(RunFfmpeg(CALL_CLIP));
    }
    using ProcessProbe::Median;
    auto home = [](const char* what, const Figures& f) {
        if (f.share.empty()) return;
        std::printf("home idle %-16s %s%% of a core (goal <= 10), RSS %s MB (goal <= 110)\n", what,
                    Spread(f.share, "%.1f").c_str(), Spread(f.rss, "%.0f").c_str());
    };
    home("headless:", headless);
    home("window:", window);
    home("headless before:", headlessBefore);
    home("window before:", windowBefore);
    double c = Median(call.share), f = Median(ffmpeg.share);
    std::printf("video call: app %s%% of a core, ffmpeg -re %s%%, ratio %.2f (goal <= 2)\n",
                Spread(call.share, "%.1f").c_str(), Spread(ffmpeg.share, "%.1f").c_str(), f > 0 ? c / f : 0);
    if (!callBefore.share.empty())
        std::printf("video call before: app %s%% of a core, ratio %.2f\n", Spread(callBefore.share, "%.1f").c_str(),
                    f > 0 ? Median(callBefore.share) / f : 0);
    std::printf("load at end %.1f\n", ProcessProbe::LoadAverage());
    return 0;
}
