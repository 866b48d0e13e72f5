#pragma once
// An HTTP client for tests: it records every request and goes nowhere; the test moves each
// request on (progress, success, failure) and the change shows at the next Poll(), as it would
// from the real client. A successful download writes the body to its destination.

#include <memory>
#include <string>
#include <vector>

#include "platform/system/IHttpClient.h"

namespace Engine::System {

class FakeHttpClient : public IHttpClient {
public:
    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {}) override;
    void Poll() override;

    // Every request made, oldest first (also finished and cancelled ones).
    const std::vector<std::shared_ptr<HttpRequest>>& Requests() const { return requests_; }
    // The newest request for the address, or null.
    std::shared_ptr<HttpRequest> Find(const std::string& url) const;
    // Requests that are neither finished nor cancelled.
    std::vector<std::shared_ptr<HttpRequest>> Pending() const;

    void Progress(const std::shared_ptr<HttpRequest>& request, uint64_t received, int64_t total);
    // Answers with a status and body: 2xx succeeds, anything else fails with "HTTP <status>".
    void Respond(const std::shared_ptr<HttpRequest>& request, long status, std::string body);
    // Fails without a response (a refused connection, a reset).
    void Fail(const std::shared_ptr<HttpRequest>& request, std::string error);

private:
    struct Staged {
        std::shared_ptr<HttpRequest> request;
        HttpSnapshot snapshot;
        bool finished = false;
        std::string body;
        std::string path;
    };
    Staged& StagedFor(const std::shared_ptr<HttpRequest>& request);

    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<Staged> staged_;
};

}  // namespace Engine::System
