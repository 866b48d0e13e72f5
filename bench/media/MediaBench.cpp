// Two speed goals of the media layer, measured in CPU time so that other work on the machine
// does not blur them:
//  - playing a 720 x 1280, 30 fps H.264 clip into a render texture costs at most 1.2 x what
//    `ffmpeg -i clip -f null -` spends decoding the same clip, measured in the same run;
//  - the recorder encodes 720 x 1280 at 30 fps at least in real time on one core.

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/backend/headless/media/HeadlessMedia.h"
#include "platform/backend/headless/media/SimulatedCamera.h"
#include "platform/backend/sdl/media/FfmpegCodecs.h"
#include "platform/engine/Engine.h"
#include "platform/media/VideoPlayer.h"

using namespace Engine;
using namespace Engine::Media;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

double Seconds(const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; }

double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

void Shell(const std::string& command) {
    int status = std::system(command.c_str());
    if (status != 0) throw std::runtime_error("failed: " + command);
}

// A 10 s call-like clip: moving test picture, H.264 with B-frames, an AAC voice track.
const std::string& Clip() {
    static const std::string path = [] {
        fs::path dir = fs::temp_directory_path() / "nocturo-bench";
        fs::create_directories(dir);
        fs::path file = dir / "clip-720x1280.mp4";
        if (!fs::exists(file)) {
            fs::path partial = dir / "clip-720x1280.partial.mp4";
            Shell(
                "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=720x1280:rate=30:duration=10 "
                "-f lavfi -i sine=frequency=300:sample_rate=48000:duration=10 "
                "-c:v libx264 -preset medium -crf 23 -g 60 -bf 2 -pix_fmt yuv420p -c:a aac -b:a 96k '" +
                partial.string() + "'");
            fs::rename(partial, file);
        }
        return file.string();
    }();
    return path;
}

// CPU seconds that the ffmpeg tool spends decoding the clip (its process only).
double FfmpegDecodeCpu() {
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    Shell("ffmpeg -nostdin -v error -i '" + Clip() + "' -f null -");
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// CPU seconds of this process (every thread) for playing the whole clip into a texture.
double PlayerCpu(long long* framesShown) {
    ManualClock clock;
    Runtime runtime(clock);
    auto media = CreateHeadlessMedia(runtime, CreateFfmpegCodecs());
    const double before = CpuSeconds(RUSAGE_SELF);
    auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    player->SetUrl(Clip());
    player->SetSource(VideoSource::Url);
    player->SetTargetTexture(std::make_shared<Texture>());
    player->Play();
    bool ended = false;
    player->loopPointReached.Subscribe([&](VideoPlayer&) { ended = true; });
    long long shown = 0;
    uint64_t revision = 0;
    for (int frame = 0; !ended && frame < 100000; ++frame) {
        clock.Advance(1.0 / 30);
        runtime.Tick();
        if (player->targetTexture()->revision() != revision) {
            revision = player->targetTexture()->revision();
            ++shown;
        }
    }
    DestroyImmediate(player->gameObject());
    media.reset();
    *framesShown = shown;
    return CpuSeconds(RUSAGE_SELF) - before;
}

void BM_PlayClipIntoTextureVersusFfmpegDecode(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    Clip();
    double player = 0, ffmpeg = 0;
    long long shown = 0;
    for (auto _ : state) {
        // Alternated within one iteration, so both see the same machine.
        ffmpeg += FfmpegDecodeCpu();
        player += PlayerCpu(&shown);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["player_cpu_s"] = player / n;
    state.counters["ffmpeg_cpu_s"] = ffmpeg / n;
    state.counters["ratio"] = player / ffmpeg;  // goal: at most 1.2
    state.counters["frames_shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_PlayClipIntoTextureVersusFfmpegDecode)->Iterations(3)->Unit(benchmark::kMillisecond);

// Encodes 10 s of a moving 720 x 1280 picture with the process held to one core and the
// encoder single-threaded; real time means at least 30 frames a second of wall time.
void BM_RecordOneCore(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    cpu_set_t previous;
    sched_getaffinity(0, sizeof previous, &previous);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &previous)) {
            CPU_SET(cpu, &one);
            break;
        }
    sched_setaffinity(0, sizeof one, &one);

    constexpr int kFrames = 300;
    // A few distinct pictures are enough to keep the encoder honest (motion every frame).
    std::vector<std::vector<uint8_t>> pictures(30, std::vector<uint8_t>(static_cast<size_t>(kWidth) * kHeight * 4));
    for (size_t i = 0; i < pictures.size(); ++i)
        SimulatedCameraService::DrawPattern(pictures[i].data(), kWidth, kHeight, static_cast<long long>(i) * 7);
    std::vector<float> sound(1600 * 2, 0.1f);  // 1/30 s of stereo at 48 kHz

    auto codecs = CreateFfmpegCodecs();
    double wall = 0, cpu = 0;
    int run = 0;
    for (auto _ : state) {
        RecorderSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.frameRate = 30;
        settings.sampleRate = 48000;
        settings.channelCount = 2;
        settings.videoBitRate = 10'000'000;
        settings.keyframeInterval = 2.0f;
        settings.audioBitRate = 96'000;
        settings.threads = 1;
        settings.path =
            (fs::temp_directory_path() / "nocturo-bench" / ("record-" + std::to_string(run++) + ".mp4")).string();
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        const double cpuBefore = CpuSeconds(RUSAGE_SELF);
        auto recorder = codecs->CreateRecorder(settings, &error);
        if (!recorder) {
            state.SkipWithError(error.c_str());
            break;
        }
        for (int f = 0; f < kFrames; ++f) {
            const long long stamp = static_cast<long long>(f) * 1'000'000'000LL / 30;
            recorder->CommitFrame(pictures[f % pictures.size()].data(), kWidth, kHeight, stamp);
            recorder->CommitSamples(sound.data(), 1600, stamp);
        }
        const std::string path = recorder->FinishWriting().get();
        recorder.reset();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += CpuSeconds(RUSAGE_SELF) - cpuBefore;
        if (path.empty()) state.SkipWithError("the recording failed");
        fs::remove(path);
    }
    sched_setaffinity(0, sizeof previous, &previous);
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["fps_one_core"] = frames / wall;  // goal: at least 30
    state.counters["cpu_ms_per_frame"] = cpu / frames * 1000.0;
}
BENCHMARK(BM_RecordOneCore)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
