#pragma once
// The HTTP client as the app sees it on a device that can lose its network: requests go to the
// client underneath while the device is reachable. A request made while it is not, and every
// request still running when the network goes, fails as offline (nothing is written under a
// destination), as a phone's would. Poll it in place of the client underneath.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/IHttpClient.h"
#include "platform/system/IReachability.h"

namespace Engine::System {

class OfflineHttpClient : public IHttpClient {
public:
    static constexpr const char* kOfflineError = "offline: the device has no network";

    // Both outlive this object.
    OfflineHttpClient(IHttpClient& network, const IReachability& reachability);

    std::shared_ptr<HttpRequest> Get(const std::string& url, HttpRequestOptions options = {}) override;
    // Polls the client underneath, then brings every request up to date.
    void Poll() override;

    size_t LiveRequestCount() const { return live_.size(); }

private:
    struct Live {
        std::shared_ptr<HttpRequest> outer;
        std::shared_ptr<HttpRequest> inner;  // null for a request refused offline
    };

    IHttpClient& network_;
    const IReachability& reachability_;
    std::vector<Live> live_;
};

}  // namespace Engine::System
