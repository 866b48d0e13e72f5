#pragma once
// Runs a program as a child process and samples what it costs while it runs: CPU time (user +
// system) and resident memory from /proc, at moments that the child's own output marks. The
// whole-process benchmarks use it to measure the app beside a reference program.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ProcessProbe {

inline double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU seconds (user + system) the process has used so far; negative when it is gone.
inline double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return -1;
    // The command name may hold spaces; the fields after it are space-separated.
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory in MB (VmRSS); negative when it is gone.
inline double RssMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

struct Child {
    pid_t pid = -1;
    FILE* out = nullptr;  // the child's standard output, line by line
};

// Starts `args` with its standard output on a pipe (standard error discarded), with extra
// environment entries ("NAME=value").
inline Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, STDERR_FILENO);
        for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// Reads the child's output until a line contains `marker`; false at its end.
inline bool WaitForLine(Child& child, const std::string& marker) {
    char buffer[4096];
    while (child.out && std::fgets(buffer, sizeof buffer, child.out))
        if (std::string(buffer).find(marker) != std::string::npos) return true;
    return false;
}

// Waits for the child to end; its exit status, or -1 when it did not exit normally.
inline int Finish(Child& child) {
    if (child.out) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, child.out)) {}
        std::fclose(child.out);
        child.out = nullptr;
    }
    int status = 0;
    if (child.pid > 0) waitpid(child.pid, &status, 0);
    child.pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void Stop(Child& child) {
    if (child.pid > 0) kill(child.pid, SIGTERM);
    Finish(child);
}

// What a span of a child's run cost.
struct Span {
    double wall = 0;                                            // seconds
    double cpu = 0;                                             // CPU seconds over the span
    double rss = 0;                                             // MB at the end of the span
    double share() const { return wall > 0 ? cpu / wall : 0; }  // of one core
};

// Samples the child from now for `seconds` of wall time.
inline Span SampleFor(pid_t pid, double seconds) {
    Span s;
    double c0 = CpuSeconds(pid), t0 = NowSeconds();
    usleep(static_cast<useconds_t>(seconds * 1e6));
    double c1 = CpuSeconds(pid), t1 = NowSeconds();
    s.rss = RssMb(pid);
    s.wall = t1 - t0;
    s.cpu = c1 - c0;
    return s;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The machine's load over the last minute, for the report beside the figures.
inline double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

}  // namespace ProcessProbe
