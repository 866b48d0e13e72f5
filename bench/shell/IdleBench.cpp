// What the running app costs while a person looks at it, in real time:
//   - the home screen sitting idle (the new-tab bounce running), headless and in a window on
//     a virtual display (Xvfb): share of one core, and resident memory;
//   - a running video call beside `ffmpeg -re -i clip -f null -` on the same clip.
// Each figure is the median of a few runs, the app and its reference run one after the other.
// `--app PATH` measures another build of the app (to compare before and after a change).
#include <sys/stat.h>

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
const std::string kDir = "/tmp/nocturo-idle-bench";

// Runs the app on `flow` (whose measured step is its last `wait`) and samples it there.
Span RunApp(const std::string& flow, bool headless, const std::vector<std::string>& env = {}) {
    fs::remove_all(kDir + "/data");
    std::vector<std::string> args = {g_app,    "--data-dir", kDir + "/data", "--screenshot-dir", kDir + "/shots",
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

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--app") g_app = argv[i + 1];
    std::printf("app: %s, load at start %.1f\n", g_app.c_str(), ProcessProbe::LoadAverage());

    Figures headless, window, call, ffmpeg;
    VirtualDisplay display;
    std::vector<std::string> env;
    if (display.number >= 0) env = {"DISPLAY=:" + std::to_string(display.number)};
    else std::printf("no virtual display (Xvfb): the window is not measured\n");
    for (int run = 0; run < kRuns; ++run) {
        headless.Add(RunApp(HOME_IDLE_FLOW, true));
        if (display.number >= 0) window.Add(RunApp(HOME_IDLE_FLOW, false, env));
        call.Add(RunApp(VIDEO_CALL_FLOW, true));
        ffmpeg.Add(RunFfmpeg(CALL_CLIP));
    }
    using ProcessProbe::Median;
    std::printf("home idle headless: %.1f%% of a core (goal <= 10), RSS %.0f MB (goal <= 110)\n",
                Median(headless.share), Median(headless.rss));
    if (!window.share.empty())
        std::printf("home idle window:   %.1f%% of a core (goal <= 10), RSS %.0f MB\n", Median(window.share),
                    Median(window.rss));
    double c = Median(call.share), f = Median(ffmpeg.share);
    std::printf("video call: app %.1f%% of a core, ffmpeg -re %.1f%%, ratio %.2f (goal <= 2)\n", c, f,
                f > 0 ? c / f : 0);
    std::printf("load at end %.1f\n", ProcessProbe::LoadAverage());
    return 0;
}
