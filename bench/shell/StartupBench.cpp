// Process start to the first rendered frame: the app (headless, a flow that ends after it) beside a
// bare SDL program that opens a renderer and draws one frame, and the app again on a content
// pack with 190 characters, run alternately. Prints the medians and their ratios.
// `--app PATH` times another build of the app (to compare before and after a change).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "ProcessProbe.h"

namespace {

double RunOnce(std::vector<std::string> args) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The app's log lines are not the benchmark's output.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s exited with status %d\n", args[0].c_str(), status);
        return -1;
    }
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string appPath = NOCTURO_APP;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--app") appPath = argv[i + 1];
    const int runs = 15;
    std::string dir = "/tmp/nocturo-startup-bench";
    std::string why;
    if (!CatalogueFixture::MakeContent(CONTENT_DIR, dir + "/content-190", 190, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    std::printf("app: %s, load at start %.1f\n", appPath.c_str(), ProcessProbe::LoadAverage());
    // Written out now: a child would otherwise inherit the buffer and write it again.
    std::fflush(stdout);
    std::vector<double> app, bare, many;
    auto appArgs = [&](bool manyCharacters) {
        // Not fast-forwarded: on the real-time clock every frame is drawn, the first one included.
        std::vector<std::string> args = {appPath,       "--headless",       "--data-dir",
                                         dir + "/data", "--screenshot-dir", dir + "/shots",
                                         "--flow",      FIRST_FRAME_FLOW};
        if (manyCharacters) {
            args.insert(args.end(),
                        {"--content-dir", dir + "/content-190", "--content-url", "file://" CONTENT_SERVER_DIR "/"});
        }
        return args;
    };
    for (int i = 0; i < runs; ++i) {
        double a = RunOnce(appArgs(false));
        double b = RunOnce({BARE_SDL_FRAME});
        double m = RunOnce(appArgs(true));
        if (a < 0 || b < 0 || m < 0) return 1;
        app.push_back(a);
        bare.push_back(b);
        many.push_back(m);
    }
    double ma = Median(app), mb = Median(bare), mm = Median(many);
    std::printf("startup to first frame: app %.2f ms, bare SDL %.2f ms, ratio %.2f (goal <= 20)\n", ma, mb, ma / mb);
    std::printf("with 190 characters: %.2f ms, %.2f x the app with its own catalogue (goal <= 1.10)\n", mm, mm / ma);
    std::printf("load at end %.1f\n", ProcessProbe::LoadAverage());
    return 0;
}
