// A character video of 200 MB fetched the way the video scene fetches one (FileDownload: the
// body streamed into a temporary file in the data folder, renamed when whole, its length
// checked) against the curl command-line tool, in the loopback race of the benchmarks.

#include <cstdlib>
#include <thread>

#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "system/LoopbackRace.h"
#include "videos/FileDownload.h"

namespace {

constexpr size_t kFileSize = 200u * 1000 * 1000;

// The downloader is checked every millisecond: a frame loop checks it once a frame, which only
// moves the moment the finished file is noticed, not the transfer.
LoopbackRace::Run WithDownloader(const std::string& url, const std::string& destination) {
    using LoopbackRace::Clock;
    Engine::System::CurlHttpClient client;
    Engine::ScopedService<Engine::System::IHttpClient> provided(&client);
    size_t before = LoopbackRace::ResidentBytes(), peak = before;
    auto start = Clock::now();
    FileDownload download(url, destination);
    while (download.Check() == FileDownload::Outcome::Running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client.Poll();
        peak = std::max(peak, LoopbackRace::ResidentBytes());
    }
    LoopbackRace::Run run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.residentGrowth = peak - before;
    run.ok = download.Check() == FileDownload::Outcome::Done && LoopbackRace::HasSize(destination, kFileSize);
    if (!run.ok) std::fprintf(stderr, "download failed: %s\n", download.Error().c_str());
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return LoopbackRace::Race("200 MB character video over loopback", "downloader", "/videos/big.mp4", "videos/big.mp4",
                              kFileSize, rounds, WithDownloader);
}
