// Downloading a 200 MB file with the app's HTTP client (polled the way the frame loop polls it,
// at least 60 times a second) against the curl command-line tool, in the loopback race of the
// benchmarks.

#include <cstdlib>

#include "platform/backend/desktop/system/CurlHttpClient.h"
#include "platform/engine/Log.h"
#include "system/LoopbackRace.h"

namespace {

constexpr size_t kFileSize = 200u * 1000 * 1000;

LoopbackRace::Run WithClient(const std::string& url, const std::string& destination) {
    using LoopbackRace::Clock;
    Engine::System::CurlHttpClient client;
    size_t before = LoopbackRace::ResidentBytes(), peak = before;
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
        peak = std::max(peak, LoopbackRace::ResidentBytes());
    }
    LoopbackRace::Run run;
    run.seconds = std::chrono::duration<double>(end - start).count();
    run.residentGrowth = peak - before;
    run.ok = request->Succeeded() && LoopbackRace::HasSize(destination, kFileSize);
    if (!run.ok) std::fprintf(stderr, "client download failed: %s\n", request->Error().c_str());
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    return LoopbackRace::Race("200 MB loopback download", "client", "/big.mp4", "client.mp4", kFileSize, rounds,
                              WithClient);
}
