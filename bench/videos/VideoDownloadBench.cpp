// A character video of 200 MB fetched the way the video scene fetches one (FileDownload: the
// body streamed into a temporary file in the data folder, renamed when whole, its length
// checked) against the curl command-line tool, from the same loopback server to the same disk,
// alternating. The file is made up by the server at run time; nothing is kept. Goals: at
// least 0.9 x the tool's throughput, at most 16 MB of resident memory growth.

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
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "videos/FileDownload.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kFileSize = 200u * 1000 * 1000;

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Run {
    double seconds = 0;
    double durableSeconds = 0;  // the tool's file flushed to disk too, as the downloader's is
    size_t residentGrowth = 0;
    bool ok = false;
};

// The downloader is checked every millisecond: a frame loop checks it once a frame, which only
// moves the moment the finished file is noticed, not the transfer.
Run WithDownloader(const std::string& url, const std::string& destination) {
    Engine::System::CurlHttpClient client;
    Engine::ScopedService<Engine::System::IHttpClient> provided(&client);
    size_t before = ResidentBytes(), peak = before;
    auto start = Clock::now();
    FileDownload download(url, destination);
    while (download.Check() == FileDownload::Outcome::Running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client.Poll();
        peak = std::max(peak, ResidentBytes());
    }
    Run run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.residentGrowth = peak - before;
    std::error_code ec;
    run.ok =
        download.Check() == FileDownload::Outcome::Done && std::filesystem::file_size(destination, ec) == kFileSize;
    if (!run.ok) std::fprintf(stderr, "download failed: %s\n", download.Error().c_str());
    return run;
}

Run WithCurlTool(const std::string& url, const std::string& destination) {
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
    // The downloader's file is flushed to disk before its rename, so that a power cut never
    // leaves half a file under the final name; the tool's file costs this much more to match.
    int fd = ::open(destination.c_str(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    run.durableSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::error_code ec;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::file_size(destination, ec) == kFileSize;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const char* base = std::getenv("NOCTURO_BENCH_DIR");
    std::string pattern =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "nocturo-videos-XXXXXX")
            .string();
    const std::string dir = mkdtemp(pattern.data());

    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 17 + 3);
    httplib::Server server;
    server.Get("/videos/big.mp4", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(kFileSize, "video/mp4",
                                      [&](size_t offset, size_t length, httplib::DataSink& sink) {
                                          size_t at = offset % block.size();
                                          size_t part = std::min({length, block.size() - at, kFileSize - offset});
                                          return sink.write(block.data() + at, part);
                                      });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/videos/big.mp4";

    std::vector<double> ours, tool, toolDurable;
    size_t growth = 0;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        Run a = WithDownloader(url, dir + "/videos/big.mp4");
        std::filesystem::remove(dir + "/videos/big.mp4");
        Run b = WithCurlTool(url, dir + "/tool.mp4");
        std::filesystem::remove(dir + "/tool.mp4");
        ok = ok && a.ok && b.ok;
        ours.push_back(kFileSize / a.seconds / 1e6);
        tool.push_back(kFileSize / b.seconds / 1e6);
        toolDurable.push_back(kFileSize / b.durableSeconds / 1e6);
        growth = std::max(growth, a.residentGrowth);
    }
    server.stop();
    serving.join();
    std::filesystem::remove_all(dir);

    const double ourMedian = Median(ours), toolMedian = Median(tool);
    std::printf("200 MB character video over loopback, %d rounds%s\n", rounds, ok ? "" : " (SOME FAILED)");
    std::printf("  throughput median: downloader %.0f MB/s, curl tool %.0f MB/s, ratio %.3f (goal >= 0.9)\n", ourMedian,
                toolMedian, ourMedian / toolMedian);
    std::printf("  curl tool with its file flushed to disk as well: %.0f MB/s (downloader ratio %.3f)\n",
                Median(toolDurable), ourMedian / Median(toolDurable));
    std::printf("  resident growth: %.1f MB (goal <= 16)\n", growth / 1e6);
    const bool met = ok && ourMedian >= 0.9 * toolMedian && growth <= 16u * 1000 * 1000;
    std::printf("  %s\n", met ? "goal met" : "GOAL MISSED");
    return 0;
}
