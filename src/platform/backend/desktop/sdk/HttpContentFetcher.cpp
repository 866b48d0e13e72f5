#include "platform/backend/desktop/sdk/HttpContentFetcher.h"

#include <fstream>
#include <sstream>

#include <httplib.h>

namespace Sdk {
namespace {

constexpr time_t kConnectTimeoutSeconds = 5;
constexpr time_t kReadTimeoutSeconds = 10;
constexpr size_t kMaxBodyBytes = 16u << 20;  // a config or catalogue never comes near this

FetchResponse Failed(std::string error) {
    FetchResponse r;
    r.error = std::move(error);
    return r;
}

FetchResponse ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    FetchResponse r;
    // A missing file is reported as an answered 404, not as a transport failure, so callers handle
    // it as they would a server's "not found".
    r.transportOk = true;
    if (!in) {
        r.status = 404;
        r.error = "No such file: " + path;
        return r;
    }
    std::ostringstream text;
    text << in.rdbuf();
    r.status = 200;
    r.body = text.str();
    return r;
}

// host[:port] names this machine: localhost, 127.x.x.x or [::1].
bool IsLoopbackHost(const std::string& hostAndPort) {
    std::string host = hostAndPort;
    if (host.starts_with("[")) {
        // "[::1]:8080" becomes "[::1]". Without a closing bracket, find gives npos, npos + 1 wraps
        // to 0, and the empty host is refused.
        host = host.substr(0, host.find(']') + 1);
        return host == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    if (host == "localhost") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') ++dots;
        else if (c < '0' || c > '9') return false;
    }
    return dots == 3;
}

}  // namespace

FetchResponse HttpContentFetcher::GetNow(const std::string& url) {
    if (url.rfind("file://", 0) == 0) return ReadFile(url.substr(7));
    bool http = url.rfind("http://", 0) == 0, https = url.rfind("https://", 0) == 0;
    if (!http && !https) return Failed("Unsupported address: " + url);
    size_t hostStart = url.find("://") + 3;
    size_t pathStart = url.find('/', hostStart);
    std::string origin = url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= hostStart) return Failed("No host in address: " + url);
    // Plain http carries the content in clear and unchecked, so only this machine may serve it
    // (a local test server); anything else must be https.
    if (http && !IsLoopbackHost(origin.substr(hostStart)))
        return Failed("Plain http is only allowed to this machine; use https: " + url);

    httplib::Client client(origin);
    if (!client.is_valid()) return Failed("Invalid address: " + url);
    client.set_connection_timeout(kConnectTimeoutSeconds, 0);
    client.set_read_timeout(kReadTimeoutSeconds, 0);
    // The scheme and host checks above cover this address only, so a redirect is returned as its
    // own status rather than followed.
    client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif
    std::string body;
    bool tooBig = false;
    auto result = client.Get(path, [&](const char* data, size_t length) {
        // Tested before appending, so body never grows past the cap. Returning false aborts the
        // transfer, which also makes result an error; that is why tooBig is looked at first.
        if (body.size() + length > kMaxBodyBytes) {
            tooBig = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (tooBig) return Failed("Answer larger than " + std::to_string(kMaxBodyBytes) + " bytes: " + url);
    if (!result) return Failed(httplib::to_string(result.error()) + ": " + url);
    FetchResponse r;
    r.transportOk = true;
    r.status = result->status;
    r.body = std::move(body);
    // Retry-After may also hold a date, on which stoi throws; that counts as 0, as do negative
    // values.
    if (r.status == 429 && result->has_header("Retry-After")) {
        try {
            r.retryAfterSeconds = std::max(0, std::stoi(result->get_header_value("Retry-After")));
        } catch (...) {
            r.retryAfterSeconds = 0;
        }
    }
    if (r.status != 200) r.error = "HTTP " + std::to_string(r.status) + ": " + url;
    return r;
}

void HttpContentFetcher::Get(const std::string& url, std::function<void(FetchResponse)> done) {
    std::lock_guard lock(mutex_);
    // Requests that have answered are joined here, so threads do not pile up.
    for (auto it = workers_.begin(); it != workers_.end();) {
        // The flag is set as the thread's last step, after its callback, so this join hardly
        // waits.
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([url, done = std::move(done), finished] {
        FetchResponse r = GetNow(url);
        if (done) done(std::move(r));
        finished->store(true);
    });
    workers_.push_back({std::move(thread), finished});
}

ContentFetch HttpContentFetcher::AsFunction() {
    return [this](const std::string& url, std::function<void(FetchResponse)> done) { Get(url, std::move(done)); };
}

HttpContentFetcher::~HttpContentFetcher() {
    std::vector<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        // Joining happens after the lock is released, as it can last a whole request. Only threads
        // taken here are joined, so no Get may come once destruction has begun.
        workers.swap(workers_);
    }
    for (auto& w : workers)
        if (w.thread.joinable()) w.thread.join();
}

}  // namespace Sdk
