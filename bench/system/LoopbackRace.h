#pragma once
// A download race over loopback for the benchmarks: a server on 127.0.0.1 that makes up a file
// of the given size from one small block sent over and over (so it adds no memory), the curl
// command-line tool fetching it, this process's resident memory, and rounds that alternate our
// download and the tool's, from the same server to the same disk (NOCTURO_BENCH_DIR picks the
// disk). The tool leaves its file in the page cache while ours is flushed to disk before its
// rename (a power cut never leaves half a file under the final name), so the tool is also timed
// with its file flushed. Goals: at least 0.9 x the tool's throughput, at most 16 MB of resident
// memory growth.

#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace LoopbackRace {

using Clock = std::chrono::steady_clock;

// Resident memory of this process in bytes.
inline size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Run {
    double seconds = 0;
    double durableSeconds = 0;  // the tool's: with its file flushed to disk too
    size_t residentGrowth = 0;
    bool ok = false;
};

inline bool HasSize(const std::string& path, size_t size) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) == size && !ec;
}

inline Run WithCurlTool(const std::string& url, const std::string& destination, size_t size) {
    std::vector<std::string> args = {"curl", "--silent", "--fail", "--noproxy", "*", "--output", destination, url};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    Run run;
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int fd = ::open(destination.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    run.durableSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && HasSize(destination, size);
    return run;
}

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Downloads url into destination as the app does.
using Download = std::function<Run(const std::string& url, const std::string& destination)>;

// Serves size bytes at urlPath and runs the rounds; ours saves to oursFile (relative to the
// race's folder). Prints the figures under title, naming ours oursName. Exit code 0 always:
// the figures say whether the goals are met.
inline int Race(const char* title, const char* oursName, const std::string& urlPath, const std::string& oursFile,
                size_t size, int rounds, const Download& ours) {
    const char* base = std::getenv("NOCTURO_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "nocturo-bench-XXXXXX")
            .string();
    const std::string dir = mkdtemp(pattern.data());
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + oursFile).parent_path());

    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    httplib::Server server;
    server.Get(urlPath, [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(size, "video/mp4", [&](size_t offset, size_t length, httplib::DataSink& sink) {
            size_t at = offset % block.size();
            size_t part = std::min({length, block.size() - at, size - offset});
            return sink.write(block.data() + at, part);
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + urlPath;

    std::vector<double> ourRates, toolRates, toolDurableRates;
    size_t growth = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        Run a = ours(url, dir + "/" + oursFile);
        std::filesystem::remove(dir + "/" + oursFile);
        Run b = WithCurlTool(url, dir + "/tool.mp4", size);
        std::filesystem::remove(dir + "/tool.mp4");
        ok = ok && a.ok && b.ok;
        ourRates.push_back(size / a.seconds / 1e6);
        toolRates.push_back(size / b.seconds / 1e6);
        toolDurableRates.push_back(size / b.durableSeconds / 1e6);
        growth = std::max(growth, a.residentGrowth);
    }
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);

    const double ourMedian = Median(ourRates), toolMedian = Median(toolRates);
    const double durableMedian = Median(toolDurableRates);
    std::printf("%s, %d rounds%s\n", title, rounds, ok ? "" : " (SOME FAILED)");
    std::printf("  throughput median: %s %.0f MB/s, curl tool %.0f MB/s, ratio %.3f (goal >= 0.9)\n", oursName,
                ourMedian, toolMedian, ourMedian / toolMedian);
    std::printf("  curl tool with its file flushed to disk as well: %.0f MB/s (%s ratio %.3f)\n", durableMedian,
                oursName, ourMedian / durableMedian);
    std::printf("  resident growth: %.1f MB (goal <= 16)\n", growth / 1e6);
    const bool met = ok && ourMedian >= 0.9 * toolMedian && growth <= 16u * 1000 * 1000;
    std::printf("  %s\n", met ? "goal met" : "GOAL MISSED");
    return 0;
}

}  // namespace LoopbackRace
