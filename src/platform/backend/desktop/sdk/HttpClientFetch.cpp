#include "platform/backend/desktop/sdk/HttpClientFetch.h"

#include <chrono>
#include <memory>

namespace Sdk {
namespace {

constexpr long kFileReadStatus = 200;
// The stand-ins fetch small JSON documents (remote config); anything bigger is refused.
constexpr uint64_t kMaxAnswerBytes = 1024 * 1024;
constexpr std::chrono::seconds kDeadline{60};

FetchResponse ResponseOf(const Engine::System::HttpRequest& request) {
    FetchResponse r;
    // A status means the server answered; a file:// read has none but succeeded all the same.
    r.transportOk = request.StatusCode() > 0 || request.Succeeded();
    // A 2xx answer that failed was cut short (too large, too slow): no whole answer arrived.
    bool cutShort = !request.Succeeded() && request.StatusCode() >= 200 && request.StatusCode() < 300;
    if (cutShort) r.transportOk = false;
    if (r.transportOk) {
        r.status = static_cast<int>(request.StatusCode() > 0 ? request.StatusCode() : kFileReadStatus);
        r.body = request.Body();
        r.retryAfterSeconds = static_cast<int>(request.RetryAfterSeconds());
    }
    if (!request.Succeeded()) r.error = request.Error() + ": " + request.Url();
    return r;
}

}  // namespace

ContentFetch HttpClientFetch(Engine::System::IHttpClient& http) {
    return [&http](const std::string& url, std::function<void(FetchResponse)> done) {
        // The request cannot hold itself in its own completion; the client keeps it alive until
        // that has run.
        auto self = std::make_shared<std::weak_ptr<Engine::System::HttpRequest>>();
        Engine::System::HttpRequestOptions options;
        options.maxBodyBytes = kMaxAnswerBytes;
        options.deadline = kDeadline;
        options.onDone = [self, done = std::move(done)] {
            auto request = self->lock();
            if (request && done) done(ResponseOf(*request));
        };
        *self = http.Get(url, std::move(options));
    };
}

}  // namespace Sdk
