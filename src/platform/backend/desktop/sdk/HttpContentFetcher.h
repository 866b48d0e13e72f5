#pragma once
// GETs over https (certificates checked), http to this machine only, and file:// on worker
// threads, so a slow server never holds up a frame. The answer is handed to the callback on
// the worker thread; callers move it to the main thread. Destroying the fetcher waits for requests still running.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/desktop/sdk/ContentFetch.h"

namespace Sdk {

class HttpContentFetcher {
public:
    HttpContentFetcher() = default;
    ~HttpContentFetcher();
    HttpContentFetcher(const HttpContentFetcher&) = delete;
    HttpContentFetcher& operator=(const HttpContentFetcher&) = delete;

    void Get(const std::string& url, std::function<void(FetchResponse)> done);
    // A ContentFetch that uses this fetcher; valid while the fetcher lives.
    ContentFetch AsFunction();

    // The blocking request itself, on the calling thread.
    static FetchResponse GetNow(const std::string& url);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace Sdk
