// A recorded prank call on one core: the whole app, headless, at a phone's 30 frames a
// second, with Santa's 720 x 1280 call clip decoding, the screen drawn, cut to the call and
// encoded to a 720 x 1280 H.264 + AAC file, all threads held to one CPU.
//
// Real time means the recording gets its 30 pictures a second of wall time
// (recorded_fps >= 30, realtime_ratio >= 1), which is each frame of the app taking under
// 33 ms (frame_ms_p95 and frame_ms_max). Frames are timed on the wall clock; the app's own
// clock moves 1/30 s a frame, so the recording has a picture for every frame.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FlowApp.h"
#include "automation/FlowParser.h"
#include "automation/FlowRunner.h"
#include "calls/calling/ScreenCallingUI.h"
#include "calls/myvideos/MyVideoData.h"
#include "calls/recording/ReplayCam.h"
#include "platform/engine/Log.h"
#include "ui/HUD.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Every thread made from here on inherits the one CPU.
struct OneCore {
    cpu_set_t previous;
    OneCore() {
        sched_getaffinity(0, sizeof previous, &previous);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &previous)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneCore() { sched_setaffinity(0, sizeof previous, &previous); }
};

long long VideoFrames(const std::string& path) {
    const std::string command =
        "ffprobe -v error -select_streams v:0 -count_packets -show_entries "
        "stream=nb_read_packets -of csv=p=0 '" +
        path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    long long frames = -1;
    if (std::fscanf(pipe, "%lld", &frames) != 1) frames = -1;
    pclose(pipe);
    return frames;
}

ReplayCam* Recorder() {
    HUD* hud = HUD::Instance();
    auto* call = hud ? dynamic_cast<ScreenCallingUI*>(hud->ScreenCalling.Get()) : nullptr;
    return call ? call->gameObject()->GetComponentInChildren<ReplayCam>(true) : nullptr;
}

void BM_RecordedCallOneCore(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    const std::string dir = "/tmp/nocturo-recording-bench";
    double recordedFps = 0, ratio = 0, mean = 0, p95 = 0, worst = 0, share = 0, over = 0;
    long long recorded = 0;
    for (auto _ : state) {
        OneCore pinned;
        fs::remove_all(dir);
        Nocturo::App::AppOptions options;
        options.headless = true;
        options.fastForward = true;
        options.frameStep = 1.0 / 30.0;
        options.seed = 7;
        // The ad steps pass at once: the measured frames are the call's.
        options.adsDebug = true;
        options.dataDir = dir + "/data";
        options.screenshotDir = dir + "/shots";
        Nocturo::App::App app(options, Nocturo::App::AppPaths::Resolve(options, NOCTURO_APP));
        std::string why;
        if (!app.OpenShell(why) || !app.Launch(true, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        auto flow = Nocturo::Automation::FlowParser::ParseFile(RECORDED_CALL_FLOW);
        Nocturo::App::FlowApp driver(app);
        std::ostringstream steps;
        Nocturo::Automation::FlowRunner runner(driver, steps, options.screenshotDir);
        if (!flow.ok() || !runner.Run(*flow.flow)) {
            std::cerr << steps.str();
            state.SkipWithError("the recorded call was not reached");
            return;
        }
        ReplayCam* cam = Recorder();
        if (!cam) {
            state.SkipWithError("the call screen has no recorder");
            return;
        }
        // The recording starts once the microphone delivers.
        for (int i = 0; i < 30 * 6 && cam && !cam->isRecord; ++i) {
            app.Frame();
            cam = Recorder();
        }
        if (!cam || !cam->isRecord) {
            state.SkipWithError("the recording did not start");
            return;
        }
        // The recording: every frame until the call's end stops it.
        std::vector<double> frames;
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        while (cam->isRecord && frames.size() < 30 * 60) {
            const auto before = Clock::now();
            app.Frame();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            cam = Recorder();
            if (!cam) break;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuStart;
        // The file is finished and saved.
        for (int i = 0; i < 30 * 30 && cam && cam->locked; ++i) app.Frame();
        auto* videos = HUD::Instance() ? dynamic_cast<MyVideoData*>(HUD::Instance()->Data.get()) : nullptr;
        if (!videos || videos->Videos.empty()) {
            state.SkipWithError("the recording was not saved");
            return;
        }
        recorded = VideoFrames(videos->Videos.back().Url);
        recordedFps = static_cast<double>(recorded) / wall;
        ratio = recordedFps / ReplayCam::kFrameRate;
        share = cpu / wall;
        mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
        over = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms >= 33.3; }));
        std::sort(frames.begin(), frames.end());
        p95 = frames[static_cast<size_t>(static_cast<double>(frames.size() - 1) * 0.95)];
        worst = frames.back();
    }
    state.counters["recorded_frames"] = static_cast<double>(recorded);
    state.counters["recorded_fps"] = recordedFps;  // goal: at least 30
    state.counters["realtime_ratio"] = ratio;      // goal: at least 1
    state.counters["frame_ms_mean"] = mean;        // goal: under 33
    state.counters["frame_ms_p95"] = p95;          // goal: under 33
    state.counters["frame_ms_max"] = worst;
    state.counters["frames_over_33ms"] = over;
    state.counters["core_share"] = share;
}
BENCHMARK(BM_RecordedCallOneCore)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
