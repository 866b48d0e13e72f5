#pragma once
// A static HTTP server on 127.0.0.1 and a free port, for the stand-ins that read from the
// content server. Each path answers with a status and a body the test sets; every request is
// counted.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

namespace SdkTest {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
    };

    LoopbackServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            std::lock_guard lock(mutex_);
            auto it = answers_.find(req.path);
            if (it == answers_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            for (auto& [k, v] : it->second.headers) res.set_header(k, v);
            res.set_content(it->second.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the listener runs would be lost, so wait until it runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int requests() const { return requests_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::atomic<int> requests_{0};
};

}  // namespace SdkTest
