#pragma once
// The HTTP client of the desktop app: libcurl's multi interface driven by a worker thread that
// waits on the sockets itself, so a transfer runs at the network's pace, not the frame rate.
// The main thread reads progress and results through Poll().

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/IHttpClient.h"

namespace Engine::System {

class CurlHttpClient : public IHttpClient {
public:
    CurlHttpClient();
    // Aborts whatever still runs; temporary files are removed.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // The one folder whose files file:// addresses may read (the built-in content server);
    // until it is set, every file address is refused.
    void SetFileFolder(std::string folder) { fileFolder_ = std::move(folder); }

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {}) override;
    void Poll() override;

    // Blocks until the worker has finished the request (or the timeout passed); the next Poll()
    // shows the result. For tools and tests that have no frame loop.
    bool WaitUntilFinished(const HttpRequest& request, std::chrono::milliseconds timeout);
    // Requests not yet seen finished by Poll().
    size_t LiveRequestCount() const { return live_.size(); }

    struct Transfer;

private:
    void Run();
    void Wake();

    std::string fileFolder_;
    void* multi_ = nullptr;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::shared_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::shared_ptr<Transfer>>> live_;
    std::thread worker_;
};

}  // namespace Engine::System
