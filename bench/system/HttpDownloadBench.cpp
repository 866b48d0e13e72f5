// Downloading a 200 MB file from a loopback server: the app's HTTP client (polled the way the
// frame loop polls it, at least 60 times a second) against the curl command-line tool, in the same run,
// from the same server, to the same disk, alternating. Goals: at least 0.9 x curl's throughput,
// at most 16 MB of resident memory growth during the download.

#include <fcntl.h>
#include <httplib.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "BenchStats.h"
#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Log.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kFileSize = 200u * 1000 * 1000;

// Resident memory of this process in bytes.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

struct Run {
    double seconds = 0;
    double durableSeconds = 0;  // including a flush to disk
    size_t residentGrowth = 0;
    bool ok = false;
};

Run WithClient(const std::string& url, const std::string& destination) {
    Engine::System::CurlHttpClient client;
    size_t before = ResidentBytes();
    size_t peak = before;
    Engine::System::HttpRequestOptions options;
    options.destinationPath = destination;
    auto start = Clock::now();
    auto request = client.Get(url, options);
    // Polled at least once a frame, as the app does; the clock stops when the worker is done
    // (the frame that shows it comes up to a frame later and is not the transfer's speed).
    auto end = start;
    while (!request->IsDone()) {
        if (client.WaitUntilFinished(*request, std::chrono::milliseconds(16)) && end == start) end = Clock::now();
        client.Poll();
        peak = std::max(peak, ResidentBytes());
    }
    Run run;
    run.seconds = std::chrono::duration<double>(end - start).count();
    run.residentGrowth = peak - before;
    run.ok = request->Succeeded() && std::filesystem::file_size(destination) == kFileSize;
    if (!run.ok) std::fprintf(stderr, "client download failed: %s\n", request->Error().c_str());
    return run;
}

Run WithCurlTool(const std::string& url, const std::string& destination) {
    std::vector<std::string> args = {"curl", "--silent", "--fail", "--noproxy", "*", "--output", destination, url};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    auto start = Clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The tool leaves the file in the page cache; the client flushes it to disk before the
    // rename so that a power cut cannot leave a half file under the final name. This is what
    // the tool's file costs to make as durable.
    int fd = ::open(destination.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    run.durableSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::file_size(destination) == kFileSize;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    // NOCTURO_BENCH_DIR picks the disk the files go to (both downloads use the same one).
    const char* base = std::getenv("NOCTURO_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "nocturo-bench-XXXXXX")
            .string();
    std::string dir = mkdtemp(pattern.data());

    // The body comes from one small block sent over and over, so the server adds no memory.
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 31 + 7);
    httplib::Server server;
    server.Get("/big.mp4", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kFileSize, "video/mp4",
                                      [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                          size_t at = offset % block.size();
                                          size_t part = std::min({length, block.size() - at, kFileSize - offset});
                                          return sink.write(block.data() + at, part);
                                      });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string url = "http://127.0.0.1:" + std::to_string(port) + "/big.mp4";

    std::vector<double> client, tool, toolDurable;
    size_t growth = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        Run ours = WithClient(url, dir + "/client.mp4");
        std::filesystem::remove(dir + "/client.mp4");
        Run theirs = WithCurlTool(url, dir + "/tool.mp4");
        std::filesystem::remove(dir + "/tool.mp4");
        ok = ok && ours.ok && theirs.ok;
        client.push_back(kFileSize / ours.seconds / 1e6);
        tool.push_back(kFileSize / theirs.seconds / 1e6);
        toolDurable.push_back(kFileSize / theirs.durableSeconds / 1e6);
        growth = std::max(growth, ours.residentGrowth);
    }
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);

    double ourMedian = Percentile(client, 0.5), toolMedian = Percentile(tool, 0.5);
    std::printf("200 MB loopback download, %d rounds%s\n", rounds, ok ? "" : " (SOME FAILED)");
    std::printf("  throughput median: client %.0f MB/s, curl tool %.0f MB/s, ratio %.3f (goal >= 0.9)\n", ourMedian,
                toolMedian, ourMedian / toolMedian);
    std::printf("  curl tool with the file flushed to disk afterwards: %.0f MB/s (client ratio %.3f)\n",
                Percentile(toolDurable, 0.5), ourMedian / Percentile(toolDurable, 0.5));
    std::printf("  resident growth: %.1f MB (goal <= 16)\n", growth / 1e6);
    bool met = ok && ourMedian >= 0.9 * toolMedian && growth <= 16u * 1000 * 1000;
    std::printf("  %s\n", met ? "goal met" : "GOAL MISSED");
    return 0;
}
