#pragma once
// HTTP GET for downloads and remote settings. Allowed addresses: https (certificates checked),
// plain http to this machine only (127.0.0.0/8, ::1, localhost) and file://; anything else
// fails at once with an error result.

#include <memory>
#include <string>

#include "platform/system/HttpRequest.h"

namespace Engine::System {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {}) = 0;
    // Main thread, once a frame: refreshes every live request and runs the onDone of finished ones.
    virtual void Poll() = 0;
};

}  // namespace Engine::System
