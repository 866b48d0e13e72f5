// Process start to the first rendered frame: the app (headless, a flow that ends after it) beside a
// bare SDL program that opens a renderer and draws one frame, run alternately. Prints the
// medians and their ratio.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double RunOnce(std::vector<std::string> args) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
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

int main() {
    const int runs = 15;
    std::string dir = "/tmp/nocturo-startup-bench";
    std::vector<double> app, bare;
    for (int i = 0; i < runs; ++i) {
        // Not fast-forwarded: on the real-time clock every frame is drawn, the first one included.
        double a = RunOnce({NOCTURO_APP, "--headless", "--data-dir", dir + "/data", "--screenshot-dir", dir + "/shots",
                            "--flow", FIRST_FRAME_FLOW});
        double b = RunOnce({BARE_SDL_FRAME});
        if (a < 0 || b < 0) return 1;
        app.push_back(a);
        bare.push_back(b);
    }
    double ma = Median(app), mb = Median(bare);
    std::printf("startup to first frame: app %.2f ms, bare SDL %.2f ms, ratio %.2f (goal <= 20)\n", ma, mb, ma / mb);
    return 0;
}
